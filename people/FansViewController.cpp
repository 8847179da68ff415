#include "people/FansViewController.h"

#include "helpers/SharedHelpers.h"

FansViewController::FansViewController()
    : PeopleListScreen(QStringLiteral("粉丝"), QStringLiteral("fansTableView"), QStringLiteral("还没有粉丝"),
                       QStringLiteral("Myfanscell"))
{
    reloadsOnAppear_ = true;
    setObjectName("FansViewController");
}

void FansViewController::fetchPage()
{
    fetchWith<UserList>(
        [this](int page, QObject* context, PeopleCommands::Done done, FailureHandler failed) {
            PeopleCommands::fans(userStr_, page, context, std::move(done), std::move(failed));
        },
        [this](const UserList& users) {
            SharedHelpers::saveLastReadTime(QStringLiteral("fans_time"));
            takeUsers(users, true);
        });
}
