#include "people/FollowsViewController.h"

#include "core/ui/LoadingButton.h"
#include "people/PersonFollowTableViewCell.h"

FollowsViewController::FollowsViewController()
    : PeopleListScreen(QStringLiteral("关注"), QStringLiteral("focusTable"), QStringLiteral("还没有关注任何人"),
                       QStringLiteral("Myfoucscell"))
{
    reloadsOnAppear_ = true;
    setObjectName("FollowsViewController");
}

void FollowsViewController::fetchUsers(int pageIndex, const Users::Reply& reply)
{
    PeopleCommands::follows(userStr_, pageIndex, reply.context(), reply.done(), reply.failed());
}

void FollowsViewController::dressRow(PersonFollowTableViewCell& cell) const
{
    cell.enterImgView()->show();
    cell.homePageAttentionBtn()->hide();
}
