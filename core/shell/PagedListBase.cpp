#include "core/shell/PagedListBase.h"

PagedListBase::PagedListBase(QObject* parent) : QObject(parent) {}

void PagedListBase::reloadFirstPage()
{
    request(0);
}

void PagedListBase::loadNextPage()
{
    if (loadingPage_ == 0) {
        nextPageWaits_ = true;
        return;
    }
    if (isLoading())
        return;
    request(hasFirstPage_ ? pageIndex_ + 1 : 0);
}

void PagedListBase::dropAwaited()
{
    ++serial_;
    loadingPage_ = -1;
    nextPageWaits_ = false;
}

void PagedListBase::clear()
{
    dropAwaited();
    pageIndex_ = 0;
    hasFirstPage_ = false;
    clearRows();
}

void PagedListBase::request(int pageIndex)
{
    loadingPage_ = pageIndex;
    send(pageIndex, ++serial_);
}

// The counter moves only with a page taken: an empty or failed page leaves it on the last
// page shown, so the next pull-up asks for the missing one again.
void PagedListBase::take(quint64 serial, const void* rows)
{
    if (!awaits(serial))
        return;
    const int page = std::exchange(loadingPage_, -1);
    Q_EMIT requestEnded();
    if (page > 0 && isEmptyPage(rows)) {
        nextPageWaits_ = false;
        Q_EMIT noMorePages();
        return;
    }
    putRows(page, rows);
    pageIndex_ = page;
    if (page == 0)
        hasFirstPage_ = true;
    Q_EMIT pageTaken(page);
    // A first page with nothing on it has no next page to wait for.
    if (page == 0 && count() > 0)
        sendWaitingNextPage();
    nextPageWaits_ = false;
}

void PagedListBase::fail(quint64 serial, const CommandFailure& failure)
{
    if (!awaits(serial))
        return;
    const int page = std::exchange(loadingPage_, -1);
    nextPageWaits_ = false;
    Q_EMIT requestEnded();
    Q_EMIT pageFailed(page, failure);
}

void PagedListBase::sendWaitingNextPage()
{
    if (std::exchange(nextPageWaits_, false) && !isLoading())
        request(pageIndex_ + 1);
}
