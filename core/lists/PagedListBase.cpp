#include "core/lists/PagedListBase.h"

#include "core/session/Session.h"

namespace {
// Who the server answers for: each sign-in has a token of its own, a sign-out none.
QString signedInViewer()
{
    return Session::shared().sessionModel().lumeko_token.text();
}
}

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
    complete_ = false;
    viewer_.reset();
    lastPageRows_ = {};
    clearRows();
}

bool PagedListBase::isForOtherViewer() const
{
    return viewer_ && *viewer_ != signedInViewer();
}

bool PagedListBase::dropIfViewerChanged()
{
    if (!isForOtherViewer())
        return false;
    clear();
    return true;
}

bool PagedListBase::dropIfViewerChanged(std::initializer_list<PagedListBase*> lists)
{
    bool dropped = false;
    for (PagedListBase* list : lists)
        dropped = list->dropIfViewerChanged() || dropped;
    return dropped;
}

bool PagedListBase::reloadIfViewerChanged()
{
    if (!dropIfViewerChanged())
        return false;
    reloadFirstPage();
    return true;
}

void PagedListBase::request(int pageIndex)
{
    loadingPage_ = pageIndex;
    if (pageIndex == 0)
        viewer_ = signedInViewer();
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
    const qsizetype taken = pageRowCount(rows);
    if (page > 0 && taken == 0) {
        nextPageWaits_ = false;
        complete_ = true;
        Q_EMIT noMorePages();
        return;
    }
    complete_ = endsOnShortPage_ && taken < pageSize;
    const int first = page == 0 ? 0 : count();
    putRows(page, rows);
    lastPageRows_ = {first, count()};
    pageIndex_ = page;
    if (page == 0)
        hasFirstPage_ = true;
    Q_EMIT pageTaken(page);
    // A first page with nothing on it, or the last page, has no next page to wait for.
    if (page == 0 && count() > 0 && !complete_)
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
