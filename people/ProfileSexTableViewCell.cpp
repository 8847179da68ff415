/*
 * Fills a row from its generated layout and keeps the sex text and icon pinned to the right edge.
 * setSex changes the content, while resizeEvent alone places the two, so new text never moves
 * them.
 */
#include "people/ProfileSexTableViewCell.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "ui_ProfileSexTableViewCell.h"

ProfileSexTableViewCell::ProfileSexTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent), ui_(new Ui::ProfileSexTableViewCell)
{
    ui_->setupUi(this);
    Look::setTextLook(ui_->titleLabel, {.text = Look::ink, .background = Qt::transparent, .pixelSize = 14});
    Look::setTextLook(ui_->sexLabel, {.text = Look::slate, .background = Qt::transparent, .pixelSize = 14});
    setBackgroundColor(Look::offWhite);
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
ProfileSexTableViewCell::~ProfileSexTableViewCell() = default;

QLabel* ProfileSexTableViewCell::titleLabel() const
{
    return ui_->titleLabel;
}

QLabel* ProfileSexTableViewCell::sexLabel() const
{
    return ui_->sexLabel;
}

QLabel* ProfileSexTableViewCell::sexImageLabel() const
{
    return ui_->sexImageLabel;
}

void ProfileSexTableViewCell::setSex(const QString& text, const QString& iconName)
{
    sexIcon_ = iconName;
    ui_->sexLabel->setText(text);
    ui_->sexImageLabel->setPixmap(ImageAssets::svg(iconName));
}

void ProfileSexTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // At 320 by 44 the text spans x 283 to 305 and the icon starts at 263, 14 down.
    ui_->sexLabel->setGeometry(width() - 37, 0, 22, height());
    ui_->sexImageLabel->move(width() - 57, (height() - 15) / 2);
}
