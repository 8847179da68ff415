#pragma once

#include "core/model/UserInfoModel.h"
#include "core/shell/MineTabBadge.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"

class MineCentreHeaderView;
class TableView;

// The root of the mine tab "我的": the user's header and seven rows (粉丝, 关注, 找好友 / vu, 消息,
// 草稿箱 / 设置) with their counts, and the tab's badge. It asks the server for the user's record
// on every appearance and on every server notice.
class MineCentreViewController : public BaseViewController, public TableViewDataSource {
    Q_OBJECT
public:
    MineCentreViewController();
    ~MineCentreViewController() override;

    const UserInfoModel& model() const { return model_; }
    MineTabBadge::Style badgeType() const { return badgeType_; }
    TableView* table() const { return table_; }
    MineCentreHeaderView* header() const { return header_; }

    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void getUserInfo();
    void takeUser(const UserInfoModel& user);
    void countBadges();
    void updateSession();
    void headerTapped(int tag);
    void loggedOut();
    void openPersonPage(int homeType);
    void push(ViewController* screen, const QString& event);

    UserInfoModel model_;
    MineTabBadge::Style badgeType_ = MineTabBadge::None;
    TableView* table_ = nullptr;
    MineCentreHeaderView* header_ = nullptr;
};
