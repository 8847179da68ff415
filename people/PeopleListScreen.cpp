/*
 * Shows pages of users with a follow button on each row. The paged list gets its rows through
 * fetchUsers(), which the concrete screen supplies, and recordCell() draws them. A follow change
 * reaches the rows in two ways, from a tap here through followApplied() or from a followChanged
 * notification sent elsewhere; both update the records by user id and then redraw.
 */
#include "people/PeopleListScreen.h"

#include "core/net/FollowCommands.h"
#include "core/ui/LoadingOverlays.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

#include "core/shell/Router.h"
#include "people/PersonFollowTableViewCell.h"
#include "platform/ui/TableView.h"
#include "shared/SharedRoutes.h"

#include <QPushButton>

// The list is given a callback to fetchUsers(), which is pure virtual here, so no page may be
// requested until the derived screen is fully constructed.
PeopleListScreen::PeopleListScreen(const QString& title, const QString& tableName, const QString& emptyTitle,
                                   const QString& reuseIdentifier)
    : PagingListScreen(title, tableName, emptyTitle),
      users_(makeList<UserInfoModelPtr>(
          [this](int pageIndex, const Users::Reply& reply) { fetchUsers(pageIndex, reply); })),
      reuseIdentifier_(reuseIdentifier)
{
    // A follow changed on a person page opened from here (or anywhere) shows on return.
    NotificationCenter::shared().addObserver(this, FollowCommands::followChanged, [this](const Notification& n) {
        FollowToggle::apply(users_->rows(), n.userInfo.value("user_id").toString(),
                            n.userInfo.value("followed").toBool());
        // The records are updated even before the view is loaded; only the redraw has to wait, and
        // the first drawing then shows the new state.
        if (isViewLoaded())
            redraw();
    });
}

PersonFollowTableViewCell* PeopleListScreen::makeCell(const QString& identifier) const
{
    return new PersonFollowTableViewCell(identifier);
}

void PeopleListScreen::registerRecordCell(TableView& table)
{
    table.registerCell(reuseIdentifier_, [this]() { return makeCell(reuseIdentifier_); });
}

TableViewCell* PeopleListScreen::recordCell(TableView& table, int row)
{
    auto* cell = static_cast<PersonFollowTableViewCell*>(table.dequeueReusableCell(reuseIdentifier_));
    // The record is set first, so that dressRow() can adjust what it put in the cell.
    cell->setRecord(*users().at(row), row);
    cell->setDelegate(this);
    dressRow(*cell);
    return cell;
}

void PeopleListScreen::openRecord(int row)
{
    navigationController()->pushViewController(Router::open(SharedRoutes::personHome, users().at(row)->user_id.text(),
                                                            nullptr),
                                               true);
}

// appeared_ is exchanged first in the condition below, so it is set even on screens that do not
// reload. The last test avoids asking for page 0 again while it is already loading.
void PeopleListScreen::viewWillAppear(bool animated)
{
    PagingListScreen::viewWillAppear(animated);
    // The first appearance follows the load, which has asked for the first page already, as
    // has an appearance that found rows of another sign-in.
    if (std::exchange(appeared_, true) && reloadsOnAppear_ && users_->loadingPage() != 0)
        reloadFirstPage();
}

void PeopleListScreen::followButtonTapped(QPushButton* button)
{
    // Turns the button's tag back into a row: a tag of tagBase + 3 means row 3. A result outside
    // the current list is ignored.
    const int row = button->property("tag").toInt() - PersonFollowTableViewCell::tagBase;
    if (row < 0 || row >= users().size())
        return;
    // The result comes back with the user's id rather than the row, so it still finds the right
    // person if the rows change meanwhile.
    FollowToggle::run(*users().at(row), button, followFeedback(), this,
                      [this](const QString& userId, bool followed) { followApplied(userId, followed); });
}

void PeopleListScreen::followApplied(const QString& userId, bool followed)
{
    FollowToggle::apply(users_->rows(), userId, followed);
    redraw();
}

void PeopleListScreen::willSendPage(int)
{
    if (coversWhileEmpty_ && users().isEmpty())
        LoadingOverlays::showPageLoading(view());
}

void PeopleListScreen::requestEnded()
{
    // Screens that do not use the overlay leave it alone, as willSendPage() did not show one for
    // them.
    if (!coversWhileEmpty_)
        return;
    LoadingOverlays::endPageLoading();
}
