/*
 * Supplies the new-fans request and its read marks to the paging of PeopleListScreen. Follow
 * notices are marked read on opening and again after each page taken, which covers those that
 * arrive in between. The loading overlay raised in viewDidLoad() is taken down by requestEnded().
 */
#include "people/NewFansViewController.h"

#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeReadState.h"
#include "core/session/LastReadStamps.h"
#include "core/ui/LoadingOverlays.h"
#include "people/NewFanTableViewCell.h"

namespace {
const QString lastFansTime = QStringLiteral("lastFansTime");
}

NewFansViewController::NewFansViewController()
    : PeopleListScreen(QStringLiteral("新的粉丝"), QStringLiteral("friendTable"), QStringLiteral("暂无新粉丝"),
                       QStringLiteral("goodFriend"))
{
    setObjectName("NewFansViewController");
}

void NewFansViewController::viewDidLoad()
{
    NoticeReadState::markKindRead(NoticeKinds::attention);
    LoadingOverlays::showPageLoading(view());
    PeopleListScreen::viewDidLoad();
}

PersonFollowTableViewCell* NewFansViewController::makeCell(const QString& identifier) const
{
    return new NewFanTableViewCell(identifier);
}

void NewFansViewController::fetchUsers(int pageIndex, const Users::Reply& reply)
{
    // pageTaken() saves a new time after every page. Reading it again for page 1 would ask with a
    // different time than page 0 did, so the pages would no longer belong to one list.
    if (pageIndex == 0)
        fansTime_ = LastReadStamps::stored(lastFansTime);
    PeopleCommands::newFans(fansTime_, pageIndex, reply.context(), reply.done(), reply.failed());
}

void NewFansViewController::pageTaken(int pageIndex)
{
    LastReadStamps::save(lastFansTime);
    NoticeReadState::markKindRead(NoticeKinds::attention);
    PeopleListScreen::pageTaken(pageIndex);
}

void NewFansViewController::requestEnded()
{
    LoadingOverlays::endPageLoading();
}

void NewFansViewController::goBack()
{
    if (presentedModally_)
        dismissViewController(true);
    else
        PeopleListScreen::goBack();
}
