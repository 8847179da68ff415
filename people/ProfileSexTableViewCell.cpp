#include "people/ProfileSexTableViewCell.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "ui_ProfileSexTableViewCell.h"

ProfileSexTableViewCell::ProfileSexTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent), ui_(new Ui::ProfileSexTableViewCell)
{
    ui_->setupUi(this);
    Look::setTextLook(ui_->setTitleNameLabel, {.text = Look::ink, .background = Qt::transparent, .pixelSize = 14});
    Look::setTextLook(ui_->setInfoLabel, {.text = Look::slate, .background = Qt::transparent, .pixelSize = 14});
    setBackgroundColor(Look::offWhite);
}

ProfileSexTableViewCell::~ProfileSexTableViewCell() = default;

QLabel* ProfileSexTableViewCell::setTitleNameLabel() const
{
    return ui_->setTitleNameLabel;
}

QLabel* ProfileSexTableViewCell::setInfoLabel() const
{
    return ui_->setInfoLabel;
}

QLabel* ProfileSexTableViewCell::setUserSexImage() const
{
    return ui_->setUserSexImage;
}

void ProfileSexTableViewCell::setSex(const QString& text, const QString& iconName)
{
    sexIcon_ = iconName;
    ui_->setInfoLabel->setText(text);
    ui_->setUserSexImage->setPixmap(ImageAssets::svg(iconName));
}

void ProfileSexTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    ui_->setInfoLabel->setGeometry(width() - 37, 0, 22, height());
    ui_->setUserSexImage->move(width() - 57, (height() - 15) / 2);
}
