#pragma once

#include "core/lists/PagingListScreen.h"
#include "core/net/PeopleCommands.h"
#include "shared/FriendPickerSettings.h"

class QPushButton;
class SearchBox;

// "选择好友": the viewer's friends, 20 a page, searched by name. In mention mode the viewer ticks
// any number of them and "完成" hands them to the delegate; in invitation mode the viewer taps
// one (or "取消邀请" first in the list) and "完成" posts "mygoodfrend" and returns to the
// publish screen.
class FriendPickerViewController : public PagingListScreen {
    Q_OBJECT
public:
    static constexpr qreal friendHeight = 54;

    explicit FriendPickerViewController(const FriendPickerSettings& settings = {});

    bool isInvitation() const;
    using Friends = PagedList<UserInfoModelPtr>;

    const UserList& friends() const { return friends_->rows(); }
    SearchBox* searchBox() const { return searchBox_; }

    int numberOfRows(TableView& table, int section) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void pageTaken(int pageIndex) override;
    void registerRecordCell(TableView& table) override;
    TableViewCell* recordCell(TableView& table, int row) override;
    void openRecord(int row) override { (void)row; }

private:
    void buildSearchHeader();
    void fetchFriends(int pageIndex, const Friends::Reply& reply);
    bool isChosen(const UserInfoModel& user) const;
    void toggle(const UserInfoModelPtr& user);
    void finish();
    void returnToPublishScreen();

    FriendPickerSettings settings_;
    Friends* friends_;
    // Mention mode: the friends ticked, one record per user, in the order first ticked.
    UserList chosen_;
    // Invitation mode: the row tapped last; none until a tap.
    UserInfoModelPtr choice_;
    UserInfoModelPtr nobody_;
    SearchBox* searchBox_ = nullptr;
    QPushButton* doneButton_ = nullptr;
};
