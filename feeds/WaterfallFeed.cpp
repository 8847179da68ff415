/*
 * Wires a paged list to a two-column collection view and answers that view's questions about rows,
 * sizes and cells. A pull on the header or footer asks pages_ for a page; its signals come back to
 * pageTaken() or pageFailed(), which reload the view or show the refusal and then stop the
 * spinners. The column width and line cap are worked out once in the constructor, and measure()
 * hands copies of them to the code that fills each item's cellHeight, which sizeForItem() later
 * reads. With videosOnly set, registration, measuring, sizing, cells and taps must all treat an
 * item as a video.
 */
#include "feeds/WaterfallFeed.h"

#include "core/ui/Look.h"
#include "feeds/WaterfallMetrics.h"
#include "feeds/WaterfallOpener.h"
#include "feeds/WaterfallQuestionCollectionViewCell.h"
#include "feeds/WaterfallTopicCollectionViewCell.h"
#include "feeds/WaterfallVideoCollectionViewCell.h"
#include "helpers/SharedHelpers.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WaterfallLayout.h"
#include "shared/PersonOpener.h"

// The feed is a QObject child of the host and goes when the host goes, so the callbacks that
// capture this are made here with the feed as context or given to the collection's own refresh
// controls.
WaterfallFeed::WaterfallFeed(ViewController* host, QWidget* parent, const QRect& frame, const Style& style)
    : QObject(host), host_(host), style_(style), pages_(new Pages(this))
{
    connect(pages_, &PagedListBase::pageTaken, this, &WaterfallFeed::pageTaken);
    connect(pages_, &PagedListBase::noMorePages, this,
            [this]() { collection_->refreshFooter()->endRefreshingWithNoMoreData(); });
    connect(pages_, &PagedListBase::pageFailed, this,
            [this](int, const CommandFailure& failure) { pageFailed(failure); });
    layout_ = new WaterfallLayout;
    // The spacing of 9 and the side insets of 10 add up to the 29 that
    // WaterfallMetrics::columnWidth() takes off the view's width; change them together or the
    // columns no longer fill the view. A frame 375 wide gives (375 - 29) / 2 = 173 per column.
    layout_->columnSpacing = 9;
    layout_->interitemSpacing = 10;
    layout_->sectionInset = QMarginsF(10, style.topInset, 10, 0);
    collection_ = new CollectionView(layout_, parent);
    collection_->setObjectName("myCollectionView");
    collection_->setGeometry(frame);
    collection_->setShowsScrollIndicator(false);
    Look::setBackground(collection_, Look::pageGrey);
    collection_->setDataSource(this);
    columnWidth_ = WaterfallMetrics::columnWidth(frame.width());
    // The cap is five lines at capFontSize, while descriptions are measured at
    // WaterfallMetrics::textFontSize, so another capFontSize changes how much of a description
    // fits.
    lineCap_ = WaterfallMetrics::lineCap(columnWidth_, style.capFontSize);
    registerCells();
    addRefreshControls();
    collection_->show();
}

void WaterfallFeed::registerCells()
{
    // A videos-only list dequeues nothing but the topic page's video cell, so the other kinds are
    // left unregistered. This holds as long as cellForItem() picks its cell through shownKind().
    if (style_.videosOnly) {
        collection_->registerCell(WaterfallVideoCollectionViewCell::topicPageIdentifier, []() {
            return new WaterfallVideoCollectionViewCell(WaterfallVideoCollectionViewCell::topicPageIdentifier);
        });
        return;
    }
    collection_->registerClass<WaterfallVideoCollectionViewCell>(WaterfallVideoCollectionViewCell::reuseIdentifier);
    collection_->registerClass<WaterfallTopicCollectionViewCell>(WaterfallTopicCollectionViewCell::reuseIdentifier);
    collection_->registerClass<WaterfallQuestionCollectionViewCell>(
        WaterfallQuestionCollectionViewCell::reuseIdentifier);
}

void WaterfallFeed::addRefreshControls()
{
    auto* header = new RefreshHeader([this]() { reloadFirstPage(); });
    SharedHelpers::setRefreshFrames(header);
    // The frames also follow the finger before the header is pulled far enough.
    header->setImages(header->images(RefreshState::Pulling), RefreshState::Idle);
    collection_->setRefreshHeader(header);
    collection_->setRefreshFooter(new RefreshFooter([this]() { loadNextPage(); }));
}

void WaterfallFeed::setHeader(std::function<qreal()> height, std::function<ReusableView*(CollectionView&)> view)
{
    // Just keeps the two callbacks; the view is not reloaded here.
    headerHeight_ = std::move(height);
    headerView_ = std::move(view);
}

HotFeedCommands::ItemMeasure WaterfallFeed::measure() const
{
    // The lambda copies the width, the cap and the flag instead of capturing this, so it can run
    // on a pool thread without touching the feed. Items have to pass through it before they are
    // shown, since sizeForItem() measures no text itself.
    return [cw = columnWidth_, cap = lineCap_, asVideo = style_.videosOnly](VideoListModel& item) {
        item.cellHeight = WaterfallMetrics::itemTextHeight(item, cw, cap, asVideo);
    };
}

void WaterfallFeed::reloadFirstPage()
{
    pages_->reloadFirstPage();
}

void WaterfallFeed::loadNextPage()
{
    pages_->loadNextPage();
}

void WaterfallFeed::refreshWithHeader()
{
    RefreshHeader* header = collection_->refreshHeader();
    SharedHelpers::setRefreshFrames(header);
    header->setImages(header->images(RefreshState::Pulling), RefreshState::Idle);
    // Goes through the header, not straight to reloadFirstPage(), so that the spinner shows while
    // the page loads.
    header->beginRefreshing();
}

void WaterfallFeed::pageTaken()
{
    // The new rows are shown before the spinners stop. The footer's no-more-data state is cleared
    // for each page taken, and the noMorePages handler sets it.
    reload();
    endRefreshing();
    collection_->refreshFooter()->resetNoMoreData();
}

void WaterfallFeed::pageFailed(const CommandFailure& failure)
{
    CommandFailure::showRefusal(failure);
    endRefreshing();
}

void WaterfallFeed::endRefreshing()
{
    // Neither pageTaken() nor pageFailed() says which control began the load, so both are dealt
    // with: the header is ended outright, the footer when it is refreshing.
    collection_->refreshHeader()->endRefreshing();
    if (collection_->refreshFooter()->isRefreshing())
        collection_->refreshFooter()->endRefreshing();
}

void WaterfallFeed::reload()
{
    collection_->reloadData();
}

VideoListModel::Kind WaterfallFeed::shownKind(const VideoListModel& item) const
{
    // The one place that turns videosOnly into a kind for cells and sizes, which keeps a cell and
    // its height in step.
    return style_.videosOnly ? VideoListModel::Kind::Video : item.kind();
}

int WaterfallFeed::numberOfItems(CollectionView&, int)
{
    return pages_->count();
}

CollectionViewCell* WaterfallFeed::cellForItem(CollectionView& view, const IndexPath& path)
{
    // The row is not checked against the list, so the path must lie within items(); sizeForItem()
    // has the same precondition.
    const VideoListModel& item = *items().at(path.item());
    switch (shownKind(item)) {
    case VideoListModel::Kind::Video: {
        const QString identifier = style_.videosOnly ? WaterfallVideoCollectionViewCell::topicPageIdentifier
                                                     : WaterfallVideoCollectionViewCell::reuseIdentifier;
        // The static_cast relies on registerCells() having tied this identifier to this class.
        auto* cell = static_cast<WaterfallVideoCollectionViewCell*>(view.dequeueReusableCell(identifier));
        // Set at every dequeue because cells are reused.
        cell->setDelegate(this);
        cell->setVideoItem(item);
        return cell;
    }
    case VideoListModel::Kind::SpecialTopic: {
        auto* cell = static_cast<WaterfallTopicCollectionViewCell*>(
            view.dequeueReusableCell(WaterfallTopicCollectionViewCell::reuseIdentifier));
        cell->setTopicItem(item);
        return cell;
    }
    case VideoListModel::Kind::Question:
        break;
    }
    auto* cell = static_cast<WaterfallQuestionCollectionViewCell*>(
        view.dequeueReusableCell(WaterfallQuestionCollectionViewCell::reuseIdentifier));
    cell->setDelegate(this);
    cell->setQuestionItem(item);
    return cell;
}

QSizeF WaterfallFeed::sizeForItem(CollectionView&, const IndexPath& path)
{
    const VideoListModel& item = *items().at(path.item());
    // A video in a column 173 wide with a cellHeight of 34 gets 173 + 80 + 34 = 287.
    const float height = WaterfallMetrics::fixedPart(shownKind(item), columnWidth_) + item.cellHeight;
    return QSizeF(columnWidth_, height);
}

void WaterfallFeed::didSelectItem(CollectionView&, const IndexPath& path)
{
    if (path.item() < items().size())
        WaterfallOpener::openItem(host_, items().at(path.item()), style_.videosOnly, detailDelegate_);
}

qreal WaterfallFeed::heightForHeader(CollectionView&, int)
{
    // An empty std::function throws when called, so a feed without a header answers 0 here and
    // nullptr for the view.
    return headerHeight_ ? headerHeight_() : 0;
}

ReusableView* WaterfallFeed::viewForHeader(CollectionView& view, int)
{
    return headerView_ ? headerView_(view) : nullptr;
}

void WaterfallFeed::enterPersonHomePage(const QString& userId)
{
    PersonOpener::open(host_, userId);
}

void WaterfallFeed::enterPersonHomePageFromQuestion(const QString& userId)
{
    PersonOpener::open(host_, userId);
}
