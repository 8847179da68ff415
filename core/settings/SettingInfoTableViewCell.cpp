#include "core/settings/SettingInfoTableViewCell.h"

#include "platform/ui/ImageAssets.h"
#include "ui_SettingInfoTableViewCell.h"

#include <QPainter>

namespace {
// The shared arrow is drawn in white for dark backgrounds; on these white rows it takes the
// grey of the row texts.
QPixmap arrowPicture()
{
    QPixmap arrow = ImageAssets::svg(QStringLiteral("1.5vxiayiyeda.svg"), QSize(40, 40));
    QPainter painter(&arrow);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(arrow.rect(), QColor(QStringLiteral("#b4bec4")));
    return arrow;
}
}

SettingInfoTableViewCell::SettingInfoTableViewCell(const QString& identifier, QWidget* parent)
    : TableViewCell(identifier, parent), ui_(new Ui::SettingInfoTableViewCell)
{
    ui_->setupUi(this);
    setObjectName(reuseIdentifier);
    ui_->enterImageView->setPixmap(arrowPicture());
    prepareForReuse();
}

SettingInfoTableViewCell::~SettingInfoTableViewCell() = default;

QLabel* SettingInfoTableViewCell::titleLabel() const
{
    return ui_->titleLabel;
}

QLabel* SettingInfoTableViewCell::enterImageView() const
{
    return ui_->enterImageView;
}

QLabel* SettingInfoTableViewCell::cuntLabel() const
{
    return ui_->cuntLabel;
}

void SettingInfoTableViewCell::prepareForReuse()
{
    ui_->enterImageView->hide();
    ui_->cuntLabel->hide();
}

void SettingInfoTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    const int right = width() - 15;
    ui_->enterImageView->move(right - ui_->enterImageView->width(), (height() - ui_->enterImageView->height()) / 2);
    ui_->cuntLabel->move(right - ui_->cuntLabel->width(), 0);
    ui_->cuntLabel->resize(ui_->cuntLabel->width(), height());
}
