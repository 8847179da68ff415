#pragma once

#include "core/net/CommandFailure.h"

#include <QObject>
#include <QString>
#include <initializer_list>
#include <optional>

// The paging every list shares, apart from its rows (PagedList holds those): which page is
// next, whether a page is on its way, and which answer is the one still awaited.
//
// A pull-down asks page 0 and drops whatever answer was still awaited: the list shows what the
// server says now. A pull-up asks the page after the last one taken; while page 0 is on its
// way it waits for it (else the new page would land on the old first page), and while a later
// page is on its way it adds nothing. Page 0 replaces the rows, a later page appends, an empty
// later page ends the paging and a page that did not come steps the counter back, so the next
// pull-up asks for it again.
class PagedListBase : public QObject {
    Q_OBJECT
public:
    static constexpr int pageSize = 20;

    // The last page taken: the next pull-up asks for the one after it.
    int pageIndex() const { return pageIndex_; }
    // The page on its way, or -1.
    int loadingPage() const { return loadingPage_; }
    bool isLoading() const { return loadingPage_ >= 0; }
    // Whether page 0 has come since the list was made or cleared.
    bool hasFirstPage() const { return hasFirstPage_; }
    virtual int count() const = 0;

    void reloadFirstPage();
    // Without a first page there is no next one: the first is asked instead.
    void loadNextPage();
    // Forgets the answer awaited, if any; the rows and the counter stay as they are.
    void dropAwaited();
    // Forgets the rows and any answer awaited; the next request starts from page 0.
    void clear();

    // Whether the rows are known to be all there are: noMorePages came since the first page, or
    // the list ends on a short page and the last page taken was one.
    bool isComplete() const { return complete_; }
    // For a server that always fills a page while it has rows: a page with fewer than pageSize
    // rows is the last, and the list needs no empty page to know it has them all.
    void setEndsOnShortPage(bool ends) { endsOnShortPage_ = ends; }

    // Where the last page taken lies in the rows as they stood right after it: from `first` up
    // to `end` (page 0 starts at 0). A screen that shows the rows before it adds only these.
    struct RowSpan {
        int first = 0;
        int end = 0;
    };
    RowSpan lastPageRows() const { return lastPageRows_; }

    // Follow, like and paid marks in a list's rows are the signed-in user's own, so rows asked
    // for under another sign-in (or none) must not show after a sign-in, a sign-out or a switch.
    bool isForOtherViewer() const;
    // Forgets rows asked for under another sign-in; true when it did.
    bool dropIfViewerChanged();
    // As above for each of a screen's lists; true when any rows went.
    static bool dropIfViewerChanged(std::initializer_list<PagedListBase*> lists);
    // As dropIfViewerChanged(), and asks for the first page again when it dropped them.
    bool reloadIfViewerChanged();

Q_SIGNALS:
    // Any awaited answer, taken or not, before the signals below.
    void requestEnded();
    // Page `pageIndex` was taken: 0 replaced the rows, a later one appended to them.
    void pageTaken(int pageIndex);
    // A later page came back empty: the rows are complete as they stand.
    void noMorePages();
    // The page did not come (refused, unanswered or unreadable): the rows are as they were.
    void pageFailed(int pageIndex, const CommandFailure& failure);

protected:
    explicit PagedListBase(QObject* parent);

    // Sends the request for `pageIndex`; its answer comes back through take() or fail() with
    // the same `serial`.
    virtual void send(int pageIndex, quint64 serial) = 0;
    virtual void clearRows() = 0;
    virtual void putRows(int pageIndex, const void* rows) = 0;
    virtual qsizetype pageRowCount(const void* rows) const = 0;

    // Whether `serial` is the request still awaited.
    bool awaits(quint64 serial) const { return isLoading() && serial == serial_; }
    void take(quint64 serial, const void* rows);
    void fail(quint64 serial, const CommandFailure& failure);

private:
    void request(int pageIndex);
    void sendWaitingNextPage();

    int pageIndex_ = 0;
    int loadingPage_ = -1;
    quint64 serial_ = 0;
    bool hasFirstPage_ = false;
    bool nextPageWaits_ = false;
    bool complete_ = false;
    bool endsOnShortPage_ = false;
    RowSpan lastPageRows_;
    // The sign-in the first page was asked under; unset while nothing was asked since a clear.
    std::optional<QString> viewer_;
};
