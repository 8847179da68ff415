#pragma once

#include "core/lists/PagedList.h"
#include "core/model/ListedUserModel.h"
#include "core/net/CommandFailure.h"
#include "core/net/SearchCommands.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"
#include "shared/PersonHomePageViewControllerDelegate.h"

#include <QPointer>

class ClockAnimation;
class LoadingButton;
class QLabel;
class QLineEdit;
class QPushButton;
class TableView;

// The discover tab's search: one box and two tabs, "用户" ("searchuser") and "专题"
// ("searchactivity"), each with its own results paged 20 at a time. A user row follows and
// opens the person page, whose follow changes come back to the row; a topic row opens the
// topic page. Each tab pages its own results; a reply for a tab that is no longer selected is
// dropped.
class SearchViewController : public ViewController,
                             public TableViewDataSource,
                             public PersonHomePageViewControllerDelegate {
    Q_OBJECT
public:
    enum SearchType { Users = 1, Topics = 2 };

    explicit SearchViewController(QWidget* parent = nullptr);
    ~SearchViewController() override;

    int searchType() const { return searchType_; }
    int pageIndex() const { return shownList()->pageIndex(); }
    const ListedUsers& userDataArray() const { return users_->rows(); }
    const TopicRecords& dataArray() const { return topics_->rows(); }
    QLineEdit* textSea() const { return textSea_; }
    TableView* searchTable() const { return searchTable_; }
    // The no-result text while it shows, else null.
    QLabel* noDataLabel() const;

    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

    void followStateChanged(bool followed) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void makeTitleView();
    void makeTabs();
    void makeTable();
    void buttonClick(int tag);
    void loadLatestData();
    void watch(PagedListBase* list, int searchType);
    PagedListBase* shownList() const;
    void showNoResult();
    void followClicked(int row, LoadingButton* button);
    void closeAction();
    int listCount() const;

    int searchType_ = Users;
    int currentindex_ = -1;
    PagedList<ListedUsers::value_type>* users_;
    PagedList<TopicRecords::value_type>* topics_;
    QLineEdit* textSea_ = nullptr;
    TableView* searchTable_ = nullptr;
    QWidget* btnview_ = nullptr;
    QWidget* btnLineView_ = nullptr;
    QPointer<QLabel> noDataLabel_;
    QPointer<ClockAnimation> tabAnimation_;
};
