#pragma once

#include "core/lists/PagingListScreen.h"
#include "core/net/PeopleCommands.h"
#include "people/FollowToggle.h"
#include "people/PersonFollowTableViewCellDelegate.h"

class PersonFollowTableViewCell;

// What the fan, follow and new-fan lists share: a page of users at a time, a people row each
// with its follow toggle, and a tapped row opening that user's home page.
class PeopleListScreen : public PagingListScreen, public PersonFollowTableViewCellDelegate {
    Q_OBJECT
public:
    using Users = PagedList<UserInfoModelPtr>;

    const UserList& users() const { return users_->rows(); }

    void followButtonTapped(QPushButton* button) override;

protected:
    PeopleListScreen(const QString& title, const QString& tableName, const QString& emptyTitle,
                     const QString& reuseIdentifier);

    void registerRecordCell(TableView& table) override;
    TableViewCell* recordCell(TableView& table, int row) override;
    void openRecord(int row) override;
    void viewWillAppear(bool animated) override;

    // Sends the screen's command for a page of users.
    virtual void fetchUsers(int pageIndex, const Users::Reply& reply) = 0;
    virtual PersonFollowTableViewCell* makeCell(const QString& identifier) const;
    virtual FollowToggle::Feedback followFeedback() const { return FollowToggle::Feedback::Loading; }
    // The server agreed to a follow change: the rows show it.
    virtual void followApplied(const QString& userId, bool followed);
    // Dresses a row after it shows its record.
    virtual void dressRow(PersonFollowTableViewCell& cell) const { (void)cell; }

    // The page loading overlay covers the screen while a page is asked for with no rows shown.
    void willSendPage(int pageIndex) override;
    void requestEnded() override;

    Users* users_;
    // Whether every appearance after the first loads the first page again.
    bool reloadsOnAppear_ = false;
    // Whether an empty list waits under the page loading overlay.
    bool coversWhileEmpty_ = false;

private:
    bool appeared_ = false;
    QString reuseIdentifier_;
};
