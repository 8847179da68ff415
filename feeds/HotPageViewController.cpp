/*
 * Shows a paged feed by handing the work to one WaterfallFeed, which viewDidLoad makes. The feed
 * asks the page loader for a page, the loader sends the hot page command, and the answer goes back
 * through the reply's done or failed callback. feed_ is null until the view is loaded, so the
 * refresh, reload and scroll-to-top calls load the view first, while the getters answer without
 * loading it.
 */
#include "feeds/HotPageViewController.h"

#include "core/net/HotFeedCommands.h"
#include "feeds/WaterfallFeed.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TabBarController.h"

HotPageViewController::HotPageViewController(QWidget* parent) : ViewController(parent)
{
    setObjectName("hotPointVC");
}

CollectionView* HotPageViewController::myCollectionView() const
{
    return feed_ ? feed_->collectionView() : nullptr;
}

void HotPageViewController::viewDidLoad()
{
    const QSize screen = DeviceProfile::screenSize();
    feed_ = new WaterfallFeed(this, view(), QRect(0, 0, screen.width(), screen.height() - 64 - 49), {});
    feed_->setDetailDelegate(this);
    feed_->setPageLoader([this](int pageIndex, const WaterfallFeed::Pages::Reply& reply) {
        HotFeedCommands::hotPage(pageIndex, feed_->measure(), reply.context(), reply.done(), reply.failed());
    });
    // Comes after the delegate and the loader are set, so a load started by the refresh finds both
    // in place.
    feed_->collectionView()->refreshHeader()->beginRefreshing();
}

void HotPageViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (TabBarController* tabs = tabBarController())
        tabs->setTabBarHidden(false);
    if (NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false);
}

void HotPageViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    feed_->endRefreshing();
}

void HotPageViewController::refreshCurrentPage()
{
    loadViewIfNeeded();
    feed_->refreshWithHeader();
}

void HotPageViewController::setScrollsToTop(bool on)
{
    loadViewIfNeeded();
    feed_->setScrollsToTop(on);
}

bool HotPageViewController::scrollsToTop() const
{
    return feed_ && feed_->scrollsToTop();
}

void HotPageViewController::reloadFirstPage()
{
    loadViewIfNeeded();
    feed_->reloadFirstPage();
}
