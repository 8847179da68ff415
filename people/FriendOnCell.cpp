#include "people/FriendOnCell.h"

#include "categories/ColorCommon.h"
#include "ui_FriendOnCell.h"

FriendOnCell::FriendOnCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(reuseIdentifier, parent), ui_(new Ui::FriendOnCell)
{
    ui_->setupUi(this);
    setBackgroundColor(colorWithHexColor("#fdfdfd"));
}

FriendOnCell::~FriendOnCell()
{
    delete ui_;
}

QLabel* FriendOnCell::nicheng() const
{
    return ui_->nicheng;
}

QLabel* FriendOnCell::nickname() const
{
    return ui_->nickname;
}

void FriendOnCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    ui_->nickname->setGeometry(120, 0, width() - 135, height());
}
