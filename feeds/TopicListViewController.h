#pragma once

#include "core/lists/PagedList.h"
#include "core/net/CommandFailure.h"
#include "core/net/SearchCommands.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"

class TableView;

// Every topic the server offers ("getactivityinfo"), one picture card per topic, 20 per page;
// a card opens its topic page. No screen of the app opens it yet.
class TopicListViewController : public ViewController, public TableViewDataSource {
    Q_OBJECT
public:
    explicit TopicListViewController(QWidget* parent = nullptr);

    // A card's height on this screen.
    static qreal cardHeight();

    int pageIndex() const { return topics_->pageIndex(); }
    const TopicRecords& dataArray() const { return topics_->rows(); }
    TableView* actiTableView() const { return actiTableView_; }

    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void watchTopics();
    void endRefreshing();

    PagedList<TopicRecords::value_type>* topics_;
    TableView* actiTableView_ = nullptr;
};
