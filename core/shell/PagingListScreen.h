#pragma once

#include "core/net/CommandFailure.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"

class TableView;

// What the paged lists share: a grouped table under the bar with pull-down (first page) and
// pull-up (next page), 60-point rows, one screen-high empty row with a title, and page requests
// of 20 rows through the screen's command.
class PagingListScreen : public BaseViewController, public TableViewDataSource {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 60;

    qint32 page_index() const { return page_index_; }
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
    void viewWillDisappear(bool animated) override;

    // Sends the request for `page_index`.
    void requestPage() { fetchPage(); }
    // Sends the screen's command for `page_index`: the page goes to `take`, then requestEnded();
    // a refusal shows the server's text, and any failure ends the refreshing and the request.
    // `command` is called as command(page_index, context, done, failed).
    template <typename Rows, typename Command> void fetchWith(Command command, std::function<void(const Rows&)> take)
    {
        command(
            page_index_, this,
            [this, take](const Rows& rows) {
                take(rows);
                requestEnded();
            },
            [this](const CommandFailure& failure) { pageFailed(failure); });
    }
    void endRefreshing();
    void redraw();

    virtual int recordCount() const = 0;
    virtual void registerRecordCell(TableView& table) = 0;
    virtual TableViewCell* recordCell(TableView& table, int row) = 0;
    virtual void openRecord(int row) = 0;
    // Sends the screen's command for one page (through fetchWith()).
    virtual void fetchPage() = 0;
    virtual void requestEnded() {}
    // A page that did not come, before requestEnded(): a screen may step its page number back.
    virtual void pageNotTaken(const CommandFailure& failure) { Q_UNUSED(failure); }
    // What the pull-down and pull-up send: a plain page request unless the screen adds to it.
    virtual void sendPage() { requestPage(); }
    // Where the table lies in the view: under the bar unless the screen is a page of another.
    virtual QRect tableFrame() const;
    // Whether the first page is asked for as soon as the view loads.
    virtual bool loadsWhenViewLoads() const { return true; }

    qint32 page_index_ = 0;

private:
    void pageFailed(const CommandFailure& failure);

    QString title_;
    QString tableName_;
    QString emptyTitle_;
    TableView* table_ = nullptr;
};
