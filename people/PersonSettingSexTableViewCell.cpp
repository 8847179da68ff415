/*
 * Wraps the generated layout of a row with a title, a text and an icon. The accessors hand out the
 * layout's own labels, setSex() fills text and icon together, and each resize places both again
 * from the right edge.
 */
#include "people/PersonSettingSexTableViewCell.h"

#include "categories/ColorCommon.h"
#include "platform/ui/ImageAssets.h"
#include "ui_PersonSettingSexTableViewCell.h"

PersonSettingSexTableViewCell::PersonSettingSexTableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent), ui_(new Ui::PersonSettingSexTableViewCell)
{
    ui_->setupUi(this);
    setBackgroundColor(colorWithHexColor("#fdfdfd"));
}

PersonSettingSexTableViewCell::~PersonSettingSexTableViewCell()
{
    // Frees only the generated struct; the widgets it points to are children of the cell and go
    // with it.
    delete ui_;
}

QLabel* PersonSettingSexTableViewCell::setTitleNameLabel() const
{
    return ui_->setTitleNameLabel;
}

QLabel* PersonSettingSexTableViewCell::setInfoLabel() const
{
    return ui_->setInfoLabel;
}

QLabel* PersonSettingSexTableViewCell::setUserSexImgage() const
{
    return ui_->setUserSexImgage;
}

void PersonSettingSexTableViewCell::setSex(const QString& text, const QString& iconName)
{
    // The name is kept because the pixmap does not carry it.
    sexIcon_ = iconName;
    ui_->setInfoLabel->setText(text);
    ui_->setUserSexImgage->setPixmap(ImageAssets::svg(iconName));
}

void PersonSettingSexTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // In a row 320 wide the text spans 283 to 305 and the icon starts at 263.
    ui_->setInfoLabel->setGeometry(width() - 37, 0, 22, height());
    ui_->setUserSexImgage->move(width() - 57, (height() - 15) / 2);
}
