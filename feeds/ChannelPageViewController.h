#pragma once

#include "feeds/HomeFeedPage.h"
#include "platform/ui/ViewController.h"

class CollectionView;
class WaterfallFeed;

// The page of one server channel in the home tab: the channel's videos, topics and questions
// as a two-column waterfall. It asks for nothing until the user first switches to the channel,
// then keeps its items; pull-down, pull-up and a re-tap of "首页" load again. Video
// descriptions are capped at five lines of 12-point text.
class ChannelPageViewController : public ViewController, public HomeFeedPage {
    Q_OBJECT
public:
    ChannelPageViewController(const QString& kindTag, const QString& pageName, QWidget* parent = nullptr);

    QString loadDataTag() const { return kindTag_; }
    QString pageName() const { return pageName_; }
    WaterfallFeed* feed() const { return feed_; }
    CollectionView* myCollectionView() const;

    void refreshCurrentPage() override;
    void setScrollsToTop(bool on) override;
    bool scrollsToTop() const override;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void firstSwitch();

    QString kindTag_;
    QString pageName_;
    WaterfallFeed* feed_ = nullptr;
};
