#pragma once

#include "core/net/CommandFailure.h"
#include "core/net/HotFeedCommands.h"
#include "core/shell/PagedList.h"
#include "feeds/WaterfallQuestionCollectionViewCellDelegate.h"
#include "feeds/WaterfallVideoCollectionViewCellDelegate.h"
#include "platform/ui/CollectionViewDataSource.h"

#include <QObject>
#include <QPointer>
#include <functional>

class CollectionView;
class VideoDetailViewControllerDelegate;
class ViewController;
class WaterfallLayout;

// A waterfall list of feed items with paging, the part the hot page, the channel pages and
// the topic page share. The page gives it the request for a page (pull-down asks page 0,
// pull-up the next); it measures each item's text while the reply is read on the pool, pages
// as every list does (PagedList), shows the server's refusals, sizes items from the measured
// heights alone, and opens what the user taps.
class WaterfallFeed : public QObject,
                      public CollectionViewDataSource,
                      public WaterfallVideoCollectionViewCellDelegate,
                      public WaterfallQuestionCollectionViewCellDelegate {
    Q_OBJECT
public:
    using Items = HotFeedCommands::Items;
    using Pages = PagedList<std::shared_ptr<VideoListModel>>;
    using PageLoader = Pages::Loader;

    struct Style {
        qreal topInset = 10;
        // The font size the five-line cap of descriptions is measured at.
        qreal capFontSize = 14;
        // Every item shown (and opened) as a video, in the cell registered as "latest".
        bool videosOnly = false;
    };

    // The list's collection view is made at `frame` in `parent`; taps push onto `host`'s stack.
    WaterfallFeed(ViewController* host, QWidget* parent, const QRect& frame, const Style& style);

    CollectionView* collectionView() const { return collection_; }
    WaterfallLayout* layout() const { return layout_; }
    void setPageLoader(PageLoader loader) { pages_->setLoader(std::move(loader)); }
    Pages* pages() const { return pages_; }
    void setDetailDelegate(VideoDetailViewControllerDelegate* delegate) { detailDelegate_ = delegate; }
    // A section header whose height and view the page gives (0: none).
    void setHeader(std::function<qreal()> height, std::function<ReusableView*(CollectionView&)> view);

    // What the pool does for each new item: its text height.
    HotFeedCommands::ItemMeasure measure() const;
    qreal columnWidth() const { return columnWidth_; }
    float lineCap() const { return lineCap_; }

    void reloadFirstPage();
    void loadNextPage();
    // Runs the pull-down header's refreshing, which reloads page 0.
    void refreshWithHeader();
    void endRefreshing();
    void reload();

    int pageIndex() const { return pages_->pageIndex(); }
    const Items& items() const { return pages_->rows(); }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on) { scrollsToTop_ = on; }

    int numberOfItems(CollectionView& view, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    QSizeF sizeForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;
    qreal heightForHeader(CollectionView& view, int section) override;
    ReusableView* viewForHeader(CollectionView& view, int section) override;

    void enterPersonHomePage(const QString& userId) override;
    void enterPersonHomePageFromQuestion(const QString& userId) override;

private:
    void registerCells();
    void addRefreshControls();
    void pageTaken();
    void pageFailed(const CommandFailure& failure);
    VideoListModel::Kind shownKind(const VideoListModel& item) const;

    QPointer<ViewController> host_;
    Style style_;
    CollectionView* collection_;
    WaterfallLayout* layout_;
    Pages* pages_;
    VideoDetailViewControllerDelegate* detailDelegate_ = nullptr;
    std::function<qreal()> headerHeight_;
    std::function<ReusableView*(CollectionView&)> headerView_;
    qreal columnWidth_ = 0;
    float lineCap_ = 0;
    bool scrollsToTop_ = true;
};
