#pragma once

#include "core/lists/PagedList.h"
#include "core/net/CommandFailure.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"

class TableView;

// What the paged lists share: a grouped table under the bar with pull-down (first page) and
// pull-up (next page), 60-point rows, one screen-high empty row with a title, and the paging of
// the list it shows (a PagedList the screen makes with its command).
class PagingListScreen : public BaseViewController, public TableViewDataSource {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 60;

    qint32 pageIndex() const { return pages_ ? pages_->pageIndex() : 0; }
    TableView* table() const { return table_; }

    // The first page again.
    void reloadFirstPage();
    // The next page.
    void loadNextPage();

    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

protected:
    PagingListScreen(const QString& title, const QString& tableName, const QString& emptyTitle);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // A list of the screen, sent for through `load` (a command called with the reply's
    // callbacks); the first one made is the one the table shows until showList().
    template <typename Row> PagedList<Row>* makeList(typename PagedList<Row>::Loader load)
    {
        auto* list = new PagedList<Row>(this, [this, load](int pageIndex, const typename PagedList<Row>::Reply& reply) {
            willSendPage(pageIndex);
            load(pageIndex, reply);
        });
        watch(list);
        if (!pages_)
            pages_ = list;
        return list;
    }
    // The list the table shows from now on; the footer says whether it has all its rows.
    void showList(PagedListBase* list);
    void showFooterState();
    PagedListBase* shownList() const { return pages_; }
    void endRefreshing();
    void redraw();

    virtual int recordCount() const { return pages_ ? pages_->count() : 0; }
    // The table's section that holds the records.
    virtual int recordSection() const { return 0; }
    virtual void registerRecordCell(TableView& table) = 0;
    virtual TableViewCell* recordCell(TableView& table, int row) = 0;
    virtual void openRecord(int row) = 0;
    // Just before a page is sent for.
    virtual void willSendPage(int pageIndex) { Q_UNUSED(pageIndex); }
    // Any answer awaited, before the calls below.
    virtual void requestEnded() {}
    // Page `pageIndex` came into the rows: by default the table shows them.
    virtual void pageTaken(int pageIndex);
    // A page that did not come, after its refusal was shown.
    virtual void pageNotTaken(int pageIndex, const CommandFailure& failure)
    {
        Q_UNUSED(pageIndex);
        Q_UNUSED(failure);
    }
    // Where the table lies in the view: under the bar unless the screen is a page of another.
    virtual QRect tableFrame() const;
    // Whether the first page is asked for as soon as the view loads.
    virtual bool loadsWhenViewLoads() const { return true; }

private:
    void watch(PagedListBase* list);
    bool insertLastPage();

    PagedListBase* pages_ = nullptr;
    // The list whose rows the table was last given whole.
    PagedListBase* tableList_ = nullptr;

    QString title_;
    QString tableName_;
    QString emptyTitle_;
    TableView* table_ = nullptr;
};
