#pragma once

#include "feeds/HomeFeedPage.h"
#include "platform/ui/ViewController.h"
#include "playback/VideoDetailViewControllerDelegate.h"

class CollectionView;
class WaterfallFeed;

// The hot page "热门" of the home tab: the server's hot feed of videos, special topics and
// answered questions as a two-column waterfall, paged by pull-up and reloaded by pull-down.
// Its first page loads as soon as the home tab makes it, shown or not.
class HotPageViewController : public ViewController, public HomeFeedPage, public VideoDetailViewControllerDelegate {
    Q_OBJECT
public:
    explicit HotPageViewController(QWidget* parent = nullptr);

    WaterfallFeed* feed() const { return feed_; }
    CollectionView* myCollectionView() const;

    void refreshCurrentPage() override;
    void setScrollsToTop(bool on) override;
    bool scrollsToTop() const override;
    // The detail screen deleted the video it showed.
    void reloadFirstPage() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    WaterfallFeed* feed_ = nullptr;
};
