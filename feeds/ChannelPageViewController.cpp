/*
 * Hosts the waterfall of one channel and delays its first load until a notification carrying its
 * kind tag arrives. firstSwitch() then creates the view, shows the loading overlay and starts the
 * header's refresh; the feed gets its pages through the loader set in viewDidLoad(), and the end
 * of a request removes the overlay. feed_ is null until viewDidLoad() has run, so methods either
 * load the view first or test the pointer.
 */
#include "feeds/ChannelPageViewController.h"

#include "core/net/ChannelPageCommands.h"
#include "core/ui/LoadingOverlays.h"
#include "feeds/HomeViewController.h"
#include "feeds/WaterfallFeed.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/RefreshHeader.h"

ChannelPageViewController::ChannelPageViewController(const QString& kindTag, const QString& pageName, QWidget* parent)
    : ViewController(parent), kindTag_(kindTag), pageName_(pageName)
{
    setObjectName("HomePageToolViewController");
    // The tag is part of the notification's name, so a page reacts to the first switch to its own
    // channel and not to another's.
    NotificationCenter::shared().addObserver(this, HomeViewController::firstShowChannelNotification + kindTag_,
                                             [this](const auto&) { firstSwitch(); });
}

CollectionView* ChannelPageViewController::myCollectionView() const
{
    return feed_ ? feed_->collectionView() : nullptr;
}

void ChannelPageViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    const QSize screen = DeviceProfile::screenSize();
    WaterfallFeed::Style style;
    style.capFontSize = 12;
    feed_ = new WaterfallFeed(this, view(), QRect(0, 0, screen.width(), screen.height() - 64 - 49), style);
    feed_->setPageLoader([this](int pageIndex, const WaterfallFeed::Pages::Reply& reply) {
        ChannelPageCommands::channelPage(kindTag_, pageIndex, feed_->measure(), reply.context(), reply.done(),
                                         reply.failed());
    });
    // A refused first page empties the list, and the list shows it.
    connect(feed_->pages(), &PagedListBase::pageFailed, this, [this](int pageIndex, const CommandFailure& failure) {
        // Other failures, and a refusal of a later page, leave the items already shown in place.
        if (failure.refused() && pageIndex == 0) {
            feed_->pages()->clear();
            feed_->reload();
        }
    });
    // Counterpart of showPageLoading() in firstSwitch(). It runs for requests that fail too, as it
    // hangs on the request's end and not on its success.
    connect(feed_->pages(), &PagedListBase::requestEnded, this, []() { LoadingOverlays::endPageLoading(); });
}

void ChannelPageViewController::firstSwitch()
{
    // Must come first: viewDidLoad() creates the feed_ used below.
    loadViewIfNeeded();
    // On the window: a tap anywhere takes it away, and goes no further.
    LoadingOverlays::showPageLoading(nullptr);
    feed_->collectionView()->refreshHeader()->beginRefreshing();
    // Later switches show the kept items.
    NotificationCenter::shared().removeObserver(this, HomeViewController::firstShowChannelNotification + kindTag_);
}

void ChannelPageViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // A page whose view was never loaded has no feed to stop.
    if (feed_)
        feed_->endRefreshing();
}

void ChannelPageViewController::refreshCurrentPage()
{
    // This can be called before the first switch, when feed_ does not exist yet.
    loadViewIfNeeded();
    feed_->refreshWithHeader();
}

void ChannelPageViewController::setScrollsToTop(bool on)
{
    loadViewIfNeeded();
    feed_->setScrollsToTop(on);
}

bool ChannelPageViewController::scrollsToTop() const
{
    // Being const, this does not load the view as the setter does; before loading it answers
    // false.
    return feed_ && feed_->scrollsToTop();
}
