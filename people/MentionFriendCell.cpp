#include "people/MentionFriendCell.h"

#include "core/ui/Look.h"
#include "platform/ui/ImageAssets.h"

#include <QPushButton>

MentionFriendCell::MentionFriendCell(const QString& identifier, QWidget* parent) : InviteFriendCell(identifier, parent)
{
    setObjectName("MentionFriendCell");
    setSelectionStyle(SelectionStyle::None);
    select_ = new QPushButton(this);
    select_->setObjectName("selectBtn");
    Look::setTransparentButton(select_);
    select_->setIconSize(QSize(22, 22));
    select_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setChosen(false);
}

void MentionFriendCell::setChosen(bool chosen)
{
    chosen_ = chosen;
    const QString name = chosen ? QStringLiteral("selectFriend") : QStringLiteral("unselectFriend");
    Look::setButtonImage(select_, name, ImageAssets::named(name));
}

void MentionFriendCell::resizeEvent(QResizeEvent* event)
{
    InviteFriendCell::resizeEvent(event);
    select_->setGeometry(width() - 42, 12, 30, 30);
}
