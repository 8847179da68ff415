#pragma once

#include "core/lists/PagedList.h"
#include "core/model/ListedUserModel.h"
#include "core/model/TopicBannerModel.h"
#include "core/net/CommandFailure.h"
#include "feeds/BannerCarouselViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <memory>

class BannerCarouselView;
class ClockAnimation;
class LoadingButton;
class QPushButton;
class TableView;

// The discover tab "发现": the "明星榜" and "啵榜" rankings, each with its own list and page
// index, one row per ranked user with a follow button; a search button; and the banners of
// "getfind", loaded into a carousel that is made and kept but not placed on screen, whose taps
// still open a topic or a video.
class DiscoverViewController : public ViewController, public TableViewDataSource, public BannerCarouselViewDelegate {
    Q_OBJECT
public:
    enum Ranking { Stars = 1, Hot = 2 };

    explicit DiscoverViewController(QWidget* parent = nullptr);
    ~DiscoverViewController() override;

    int discoverType() const { return discoverType_; }
    int pageIndex(Ranking ranking) const { return pages(ranking)->pageIndex(); }
    const ListedUsers& rows(Ranking ranking) const { return pages(ranking)->rows(); }
    const QList<TopicBannerModel>& activityArray() const { return activityArray_; }
    BannerCarouselView* cycleScrollView() const { return cycleScrollView_.get(); }
    TableView* discoverTableView() const { return discoverTableView_; }

    // The carousel's height on this screen.
    static qreal carouselHeight();

    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

    void carouselDidSelectItem(BannerCarouselView& carousel, int index) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    using Ranked = PagedList<ListedUsers::value_type>;
    Ranked* pages(Ranking ranking) const { return ranking == Stars ? vip_ : hot_; }
    Ranking shown() const { return Ranking(discoverType_); }

    void makeStrip();
    void makeTable();
    void makeCarousel();
    void loadViewData();
    void takeBanners(const QList<TopicBannerModel>& banners);
    Ranked* makeRanking(Ranking ranking);
    void rankingFailed(Ranking ranking, int pageIndex, const CommandFailure& failure);
    void transClick(QPushButton* button);
    void refreshDiscoverPage();
    void reloadForNewViewer();
    void attentionClick(int row, LoadingButton* button);
    void followChangedOnPersonPage(const QVariant& object);
    void searchAction();

    int discoverType_ = Stars;
    Ranked* vip_;
    Ranked* hot_;
    QList<TopicBannerModel> activityArray_;
    std::unique_ptr<BannerCarouselView> cycleScrollView_;
    QWidget* headView_ = nullptr;
    QWidget* btnLineView_ = nullptr;
    QPointer<ClockAnimation> lineAnimation_;
    TableView* discoverTableView_ = nullptr;
};
