/*
 * Supplies the shared people list with pages of a user's fans. userStr_ is read at each request,
 * so a new id takes effect with the next page fetched, and the read stamp is saved before the base
 * class handles the page.
 */
#include "people/FansViewController.h"

#include "core/session/LastReadStamps.h"

FansViewController::FansViewController()
    : PeopleListScreen(QStringLiteral("粉丝"), QStringLiteral("fansTableView"), QStringLiteral("还没有粉丝"),
                       QStringLiteral("Myfanscell"))
{
    reloadsOnAppear_ = true;
    setObjectName("FansViewController");
}

void FansViewController::fetchUsers(int pageIndex, const Users::Reply& reply)
{
    PeopleCommands::fans(userStr_, pageIndex, reply.context(), reply.done(), reply.failed());
}

void FansViewController::pageTaken(int pageIndex)
{
    LastReadStamps::save(QStringLiteral("fans_time"));
    PeopleListScreen::pageTaken(pageIndex);
}
