/*
 * Makes a finite collection view look endless by listing the banners loopCopies times and starting
 * in the middle. A collection item maps to a banner by its remainder modulo the banner count, and
 * dots, cells, taps and rests all use that mapping. The timer drives automaticScroll, which steps
 * one item and jumps back to the middle at the end; dragging pauses it. Setting the banners
 * rebuilds the dots, reloads the cells and recentres the view if it stands at offset 0.
 */
#include "feeds/BannerCarouselView.h"

#include "core/ui/Look.h"
#include "feeds/BannerCarouselViewDelegate.h"
#include "feeds/BannerCollectionViewCell.h"
#include "feeds/CarouselLayout.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/TimerSource.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/PageControl.h"

#include <QRegularExpression>

BannerCarouselView::BannerCarouselView(const QRect& frame, BannerCarouselViewDelegate* delegate,
                                       const QPixmap& placeholder, QWidget* parent)
    : QWidget(parent), placeholder_(placeholder)
{
    delegate_.set(delegate);
    setObjectName("cycleScrollView");
    setGeometry(frame);
    Look::setBackground(this, Qt::lightGray);
    mainView_ = new CollectionView(new CarouselLayout, this);
    mainView_->setObjectName("mainView");
    mainView_->setGeometry(rect());
    mainView_->setPagingEnabled(true);
    mainView_->setShowsScrollIndicator(false);
    mainView_->setBounces(false);
    mainView_->registerClass<BannerCollectionViewCell>(BannerCollectionViewCell::reuseIdentifier);
    mainView_->setDataSource(this);
    timer_ = new TimerSource(defaultIntervalMs, this);
    connect(mainView_, &CollectionView::scrolled, this, [this]() {
        if (pageControl_ && !items_.isEmpty())
            pageControl_->setCurrentPage(currentIndex() % int(items_.size()));
    });
    // A finger on the carousel stops the timer, so no automatic step fights the drag; letting go
    // starts it again.
    connect(mainView_, &CollectionView::willBeginDragging, this, [this]() {
        if (autoScroll_)
            invalidateTimer();
    });
    connect(mainView_, &CollectionView::didEndDragging, this, [this]() {
        if (autoScroll_)
            setupTimer();
    });
    // Covers rests after a swipe; automaticScroll reports its own steps.
    connect(mainView_, &CollectionView::didEndDecelerating, this, [this]() { reportRest(); });
    if (!placeholder_.isNull()) {
        backgroundImageView_ = new QLabel(this);
        backgroundImageView_->setObjectName("backgroundImageView");
        backgroundImageView_->setAlignment(Qt::AlignCenter);
        backgroundImageView_->setPixmap(placeholder_);
        backgroundImageView_->setGeometry(rect());
        // Lies behind the cells and is shown only while there are no banners.
        backgroundImageView_->stackUnder(mainView_);
    }
}

BannerCarouselView::~BannerCarouselView()
{
    // mainView_ is a child and is deleted after this object's own part is gone, so it must not
    // keep it as data source.
    mainView_->setDataSource(nullptr);
}

// The web test ignores case, so an address starting with HTTPS counts. "banner1.png" is a
// resource; "img/a.png" fails on the slash, "a..b" on the double dot, and an empty string matches
// neither pattern.
BannerCarouselView::PictureSource BannerCarouselView::pictureSource(const QString& uri)
{
    static const QRegularExpression web(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plainName(QStringLiteral("^[\\w.-]+$"));
    if (web.match(uri).hasMatch())
        return PictureSource::Web;
    if (plainName.match(uri).hasMatch() && !uri.contains(QStringLiteral("..")))
        return PictureSource::Resource;
    return PictureSource::Unusable;
}

void BannerCarouselView::setImageURLStringsGroup(const QVariantList& items)
{
    // With fewer banners the old offset may lie past the new end: going from 5 to 3 cuts 500 items
    // to 300. Offset 0 also triggers the recentring below.
    if (items.size() < items_.size())
        mainView_->setContentOffset(QPointF(0, 0));
    items_ = items;
    totalItemsCount_ = int(items.size()) * loopCopies;
    // A single banner has nowhere to go: no timer and no dragging.
    if (items.size() == 1) {
        invalidateTimer();
        mainView_->setScrollEnabled(false);
    } else {
        mainView_->setScrollEnabled(true);
        // Restarts the timer, so the new banners get a full interval before the first step.
        setAutoScroll(autoScroll_);
    }
    setupPageControl();
    mainView_->reloadData();
    if (backgroundImageView_)
        backgroundImageView_->setVisible(items.isEmpty());
    // Offset 0 means not yet placed. With 5 banners this goes to item 250, and 250 % 5 is 0, the
    // first banner; half the total is 50 times the count, so this holds for every count. In a view
    // of zero width the offset stays 0 and resizeEvent places it later.
    if (mainView_->contentOffset().x() == 0 && totalItemsCount_ > 0)
        scrollToItem(totalItemsCount_ / 2, false);
}

void BannerCarouselView::setAutoScroll(bool on)
{
    autoScroll_ = on;
    invalidateTimer();
    if (on)
        setupTimer();
}

void BannerCarouselView::setShowPageControl(bool on)
{
    showPageControl_ = on;
    if (pageControl_)
        pageControl_->setVisible(on);
}

void BannerCarouselView::setCurrentPageDotColor(const QColor& color)
{
    currentPageDotColor_ = color;
    if (pageControl_)
        pageControl_->setCurrentPageIndicatorTintColor(color);
}

void BannerCarouselView::setPageDotColor(const QColor& color)
{
    pageDotColor_ = color;
    if (pageControl_)
        pageControl_->setPageIndicatorTintColor(color);
}

bool BannerCarouselView::isTimerRunning() const
{
    return timer_->isRunning();
}

void BannerCarouselView::setupTimer()
{
    timer_->start([this]() { automaticScroll(); }, false);
}

void BannerCarouselView::invalidateTimer()
{
    timer_->cancel();
}

int BannerCarouselView::currentIndex() const
{
    // Adding half a page rounds to the nearest one. At width 300, offset 75300 gives item 251, and
    // from 75450 on it is 252. The check below avoids dividing by zero.
    const qreal w = mainView_->width();
    if (w <= 0 || mainView_->height() <= 0)
        return 0;
    return int((mainView_->contentOffset().x() + w * 0.5) / w);
}

void BannerCarouselView::automaticScroll()
{
    // The timer also runs while there are no banners.
    if (totalItemsCount_ == 0)
        return;
    // With 5 banners, item 498 animates to 499. From 499 the target 500 is past the end, so it
    // jumps to 250 without animation: banner 4 is still followed by banner 0.
    const int target = currentIndex() + 1;
    if (target < totalItemsCount_) {
        scrollToItem(target, true);
        // The rest is reported when the step's animation is over.
        Dispatch::after(ScrollView::springMs, this, [this]() { reportRest(); });
    } else {
        scrollToItem(totalItemsCount_ / 2, false);
    }
}

void BannerCarouselView::scrollToItem(int item, bool animated)
{
    mainView_->setContentOffset(QPointF(qreal(item) * mainView_->width(), 0), animated);
}

void BannerCarouselView::reportRest()
{
    // The delayed call may come after the banners were emptied, and the check also prevents a
    // modulo by zero.
    if (BannerCarouselViewDelegate* delegate = delegate_.get(); delegate && !items_.isEmpty())
        delegate->carouselDidScrollToIndex(*this, currentIndex() % int(items_.size()));
}

void BannerCarouselView::setupPageControl()
{
    // The QPointer clears itself on delete, so after the early return below the other methods see
    // null and skip the dots.
    if (pageControl_)
        delete pageControl_;
    if (items_.isEmpty() || items_.size() == 1)
        return;
    pageControl_ = new PageControl(this);
    pageControl_->setObjectName("pageControl");
    pageControl_->setNumberOfPages(int(items_.size()));
    pageControl_->setCurrentPageIndicatorTintColor(currentPageDotColor_);
    pageControl_->setPageIndicatorTintColor(pageDotColor_);
    // Taps on the dots reach the banner beneath.
    pageControl_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pageControl_->setCurrentPage(currentIndex() % int(items_.size()));
    pageControl_->setVisible(showPageControl_);
    pageControl_->raise();
    layoutPageControl();
}

void BannerCarouselView::layoutPageControl()
{
    if (!pageControl_)
        return;
    // The dots are drawn at their own size, centred on this frame.
    const QSize size = PageControl::sizeForNumberOfPages(int(items_.size()));
    // Any nonzero alignment centres the dots; 0 puts them 10 from the right edge. For dots 60 wide
    // in a width of 375, x is 157 or 305.
    const int x = pageControlAlignment_ ? (width() - size.width()) / 2 : mainView_->width() - size.width() - 10;
    pageControl_->setGeometry(x, mainView_->height() - size.height() - 20, size.width(), size.height());
}

void BannerCarouselView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mainView_->setGeometry(rect());
    // The cells are rebuilt for the new size; a view filled before it had a width gets its middle
    // position here.
    mainView_->reloadData();
    if (mainView_->contentOffset().x() == 0 && totalItemsCount_ > 0)
        scrollToItem(totalItemsCount_ / 2, false);
    layoutPageControl();
    if (backgroundImageView_)
        backgroundImageView_->setGeometry(rect());
}

int BannerCarouselView::numberOfItems(CollectionView&, int)
{
    return totalItemsCount_;
}

CollectionViewCell* BannerCarouselView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell =
        static_cast<BannerCollectionViewCell*>(view.dequeueReusableCell(BannerCollectionViewCell::reuseIdentifier));
    // The count is not zero here, since numberOfItems reports 0 items for an empty list. Item 253
    // of 5 banners shows banner 3.
    const int index = path.item() % int(items_.size());
    const QVariantMap banner = items_.at(index).toMap();
    if (banner.contains("banner_uri"))
        showPicture(cell->imageView(), banner);
    // titles_ also gates the two notes: a banner without an entry there gets no caption text from
    // this call.
    if (index < titles_.size()) {
        cell->setTitle(titles_.at(index));
        cell->labelOne()->setText(banner.value("banner_note1").toString());
        cell->labelTwo()->setText(banner.value("banner_note2").toString());
    }
    // Done once per cell, so a later change of title height or background does not reach cells
    // already configured.
    if (!cell->hasConfigured())
        cell->configure(titleLabelHeight_, titleLabelBackground_);
    return cell;
}

void BannerCarouselView::showPicture(QLabel* view, const QVariantMap& banner) const
{
    const QString uri = banner.value("banner_uri").toString();
    switch (pictureSource(uri)) {
    case PictureSource::Web:
        ImageLoader::shared().setImage(view, uri, placeholder_);
        return;
    case PictureSource::Resource:
        // A name with no picture behind it falls through to the placeholder, as an unusable one
        // does.
        if (const QPixmap image = ImageAssets::named(uri); !image.isNull())
            return view->setPixmap(image);
        break;
    case PictureSource::Unusable:
        break;
    }
    view->setPixmap(placeholder_);
}

void BannerCarouselView::didSelectItem(CollectionView&, const IndexPath& path)
{
    if (BannerCarouselViewDelegate* delegate = delegate_.get(); delegate && !items_.isEmpty())
        delegate->carouselDidSelectItem(*this, path.item() % int(items_.size()));
}
