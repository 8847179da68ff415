/*
 * Ties a list's signals to the refresh controls of the view that shows it.
 */
#include "core/lists/PagedListRefresh.h"

#include "core/lists/PagedListBase.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>

void PagedListRefresh::bind(PagedListBase* list, ScrollView* view, std::function<void()> shown,
                            std::function<bool()> isShown)
{
    QPointer<ScrollView> target(view);
    // Without `isShown` the list counts as shown for as long as the view lives.
    const auto showing = [target, isShown]() { return target && (!isShown || isShown()); };
    QObject::connect(list, &PagedListBase::pageTaken, view, [target, shown, showing](int pageIndex) {
        if (!showing())
            return;
        // An earlier empty page may have left the footer at "no more data"; fresh first rows lift
        // that.
        if (pageIndex == 0 && target->refreshFooter())
            target->refreshFooter()->resetNoMoreData();
        if (shown)
            shown();
        endRefreshing(target);
    });
    QObject::connect(list, &PagedListBase::noMorePages, view, [target, showing]() {
        if (!showing())
            return;
        if (target->refreshHeader())
            target->refreshHeader()->endRefreshing();
        // The footer ends in its own final state here, so the shared endRefreshing() is not used.
        if (target->refreshFooter())
            target->refreshFooter()->endRefreshingWithNoMoreData();
    });
    QObject::connect(list, &PagedListBase::pageFailed, view, [target, showing](int, const CommandFailure& failure) {
        // The refusal is shown even while the view shows another list; only the controls depend on
        // that.
        CommandFailure::showRefusal(failure);
        if (showing())
            endRefreshing(target);
    });
}

void PagedListRefresh::endRefreshing(ScrollView* view)
{
    if (!view)
        return;
    if (view->refreshHeader())
        view->refreshHeader()->endRefreshing();
    // A footer that is not refreshing keeps the state it is in.
    if (view->refreshFooter() && view->refreshFooter()->isRefreshing())
        view->refreshFooter()->endRefreshing();
}
