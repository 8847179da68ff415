#include "people/InviteFriendCell.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"

InviteFriendCell::InviteFriendCell(const QString& identifier, QWidget* parent) : TableViewCell(identifier, parent)
{
    setObjectName("InviteFriendCell");
    head_ = Look::picture(this, "headImage", QRect(10, 7, 40, 40));
    Look::setTextLook(head_, Look::Sheet{.radius = 20, .border = Look::paleGrey});
    Look::clipCorners(head_, 20);
    vip_ = Look::picture(this, "vipImage", QRect(38, 35, 12, 12));
    vip_->setPixmap(ImageAssets::svg("1.5vipxiao.svg", QSize(12, 12)));
    name_ = Look::label(this, "nameTitle", QRectF(60, 17, 0, 20), Look::ink, 14);
    name_->setTextFormat(Qt::PlainText);
}

void InviteFriendCell::setFriend(const UserInfoModel& record)
{
    ImageLoader::shared().setImage(head_, record.portrait_uri.text(), ImageAssets::named("avatar_default"));
    name_->setText(record.user_name.text());
    vip_->setVisible(record.isStar());
}

void InviteFriendCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    name_->setGeometry(60, 17, qMax(0, width() - 120), 20);
}
