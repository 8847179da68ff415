/*
 * Builds a row whose right end can show an arrow or a value text. Both are placed against the same
 * right margin, so a screen normally shows one of them; prepareForReuse hides both, and the screen
 * then turns on what its row needs.
 */
#include "core/settings/SettingInfoTableViewCell.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "ui_SettingInfoTableViewCell.h"

#include <QPainter>

namespace {
// The row's image view is a 20-point square that scales its picture; the arrow is narrower than
// that, so it is drawn at twice its size in the middle of a square canvas to stay undistorted.
QPixmap arrowPicture()
{
    const QSize arrowSize(16, 28);
    QPixmap canvas(40, 40);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    const QPixmap arrow = ImageAssets::svg(QStringLiteral("1.5vxiayiyeda.svg"), arrowSize);
    // The margins are (40 - 16) / 2 = 12 at the sides and (40 - 28) / 2 = 6 above and below.
    painter.drawPixmap((canvas.width() - arrowSize.width()) / 2, (canvas.height() - arrowSize.height()) / 2, arrow);
    return canvas;
}
}

SettingInfoTableViewCell::SettingInfoTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent), ui_(new Ui::SettingInfoTableViewCell)
{
    ui_->setupUi(this);
    Look::setTextLook(ui_->titleLabel, {.text = Look::ink, .background = Qt::transparent, .pixelSize = 15});
    Look::setTextLook(ui_->countLabel, {.text = Look::slate, .background = Qt::transparent, .pixelSize = 14});
    setObjectName(reuseIdentifier);
    ui_->enterImageView->setPixmap(arrowPicture());
    // A new cell starts in the same state as a reused one, so screens need not tell them apart.
    prepareForReuse();
}

// Defined here because deleting the Ui object needs its complete type.
SettingInfoTableViewCell::~SettingInfoTableViewCell() = default;

QLabel* SettingInfoTableViewCell::titleLabel() const
{
    return ui_->titleLabel;
}

QLabel* SettingInfoTableViewCell::enterImageView() const
{
    return ui_->enterImageView;
}

QLabel* SettingInfoTableViewCell::countLabel() const
{
    return ui_->countLabel;
}

void SettingInfoTableViewCell::prepareForReuse()
{
    ui_->enterImageView->hide();
    ui_->countLabel->hide();
}

void SettingInfoTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // Shared right edge for both views: in a row 320 wide it is 305, so a 20-wide arrow starts at
    // 285.
    const int right = width() - 15;
    ui_->enterImageView->move(right - ui_->enterImageView->width(), (height() - ui_->enterImageView->height()) / 2);
    ui_->countLabel->move(right - ui_->countLabel->width(), 0);
    // The label keeps its width and takes the full row height, so it follows the row when that
    // changes.
    ui_->countLabel->resize(ui_->countLabel->width(), height());
}
