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

void FollowsViewController::fetchPage()
{
    fetchWith<UserList>(
        [this](int page, QObject* context, PeopleCommands::Done done, FailureHandler failed) {
            PeopleCommands::follows(userStr_, page, context, std::move(done), std::move(failed));
        },
        [this](const UserList& users) { takeUsers(users, false); });
}

void FollowsViewController::dressRow(PersonFollowTableViewCell& cell) const
{
    cell.enterImgView()->show();
    cell.homePageAttentionBtn()->hide();
}
