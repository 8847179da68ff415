/*
 * Shows recommended videos as a strip of square cards with an info panel below, and plays the
 * current card's video inside that card. Pages come in through pages_: takePage reveals the
 * background, and layoutCards rebuilds the cards from the list. Two info panels share one frame;
 * stripScrolled fades between them while the strip moves, and stripSettled makes the card at rest
 * current. currentIndex_ says which card that is, isInfoAlph_ which panel belongs to it, and
 * model_ which record the panel's buttons act on.
 */
#include "feeds/RecommendationViewController.h"

#include "core/net/FollowCommands.h"
#include "core/net/HomeFeedCommands.h"
#include "core/net/VideoCommands.h"
#include "core/session/Session.h"
#include "core/shell/LoginPresenter.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "core/ui/PictureOnFirstPaint.h"
#include "feeds/FeedLikeAction.h"
#include "feeds/FeedSharePresenter.h"
#include "feeds/HomeViewController.h"
#include "feeds/RecommendationCardView.h"
#include "feeds/RecommendationInfoView.h"
#include "feeds/RecommendationStripView.h"
#include "feeds/WaterfallOpener.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "playback/DetailPlayerHost.h"
#include "playback/ViewAlpha.h"
#include "shared/PersonOpener.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {
QSize screenSize()
{
    return DeviceProfile::screenSize();
}
}

RecommendationViewController::RecommendationViewController(QWidget* parent)
    : ViewController(parent),
      pages_(
          new PagedList<Items::value_type>(this, [](int pageIndex, const PagedList<Items::value_type>::Reply& reply) {
              HomeFeedCommands::recommendPage(pageIndex, reply.context(), reply.done(), reply.failed());
          }))
{
    setObjectName("recommendVC");
    connect(pages_, &PagedListBase::pageTaken, this, &RecommendationViewController::takePage);
    connect(pages_, &PagedListBase::pageFailed, this, &RecommendationViewController::pageFailed);
}

RecommendationViewController::~RecommendationViewController() = default;

void RecommendationViewController::viewDidLoad()
{
    NotificationCenter& center = NotificationCenter::shared();
    center.addObserver(this, HomeViewController::releasePlayerNotification,
                       [this](const Notification&) { playerHost_->releasePlayer(); });
    center.addObserver(this, HomeViewController::firstShowRecommendationNotification,
                       [this](const Notification&) { firstTouchLoad(); });
    Look::setBackground(view(), Qt::white);
    // Takes a function and not a widget, as layoutCards replaces the cards: the area is looked up
    // from currentIndex_ when it is wanted.
    playerHost_ = new DetailPlayerHost([this]() { return playerArea(); }, this);
    buildViews();
    // The panels lie on the background, which stays hidden until the first page arrives: they
    // are made then, not before the app's first frame.
}

void RecommendationViewController::buildViews()
{
    const int w = screenSize().width();
    const int h = screenSize().height();
    auto* back = new QLabel(view());
    back->setObjectName("backgroundImage");
    back->setGeometry(0, 0, w, h - 64);
    back->setScaledContents(true);
    PictureOnFirstPaint::attach(back, "recommendBack");
    background_ = new QWidget(view());
    background_->setObjectName("backgroundView");
    background_->setGeometry(0, 14, w, h - 64 - 49 - 47);
    background_->hide();
    auto* square = new QWidget(background_);
    square->setObjectName("whiteSquare");
    square->setGeometry(26, 0, w - 52, w - 52);
    Look::setFill(square, Qt::white);
    strip_ = new RecommendationStripView(QRect(11, 0, w - 37, w - 52), w, background_);
    connect(strip_, &ScrollView::scrolled, this, [this]() { stripScrolled(); });
    connect(strip_, &ScrollView::didEndDecelerating, this, [this]() { stripSettled(); });
    shareView_.reset(new VideoSharePanelView(QRect(0, 0, w, h)));
    shareView_->hide();
}

void RecommendationViewController::makeInfoViews()
{
    const int side = screenSize().width() - 52;
    // Lies right under the cards and takes the rest of the background. A screen of 375 by 667
    // gives a background 507 high and a panel 184 high; one of 320 by 480 leaves 52, and the panel
    // takes its one-row form.
    const QRect frame(26, side, side, background_->height() - side);
    infoView_.reset(new RecommendationInfoView(frame, background_));
    tempInfoView_.reset(new RecommendationInfoView(frame, background_));
    for (RecommendationInfoView* panel : {infoView_.get(), tempInfoView_.get()}) {
        panel->setDelegate(this);
        panel->show();
    }
    // Both panels stay shown and differ in alpha, so a drag can fade between them; infoView_
    // starts as the visible one.
    ViewAlpha::setAlpha(tempInfoView_.get(), 0);
}

void RecommendationViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    playerHost_->observePlayer();
    resetPaging();
    // No page has arrived yet. isHidden() tells whether the background itself was hidden;
    // isVisible() would also be false while the view around it is not on screen.
    if (background_->isHidden())
        return;
    makeMissingInfoViews();
    // The detail and the person page change the middle card's record itself: its panel shows
    // what they left.
    fillInfo(visibleInfoView(), itemAt(currentIndex_));
}

void RecommendationViewController::makeMissingInfoViews()
{
    if (!infoView_ || !tempInfoView_)
        makeInfoViews();
}

void RecommendationViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    playerHost_->releasePlayer();
    resetPaging();
}

// The rows stay with their page counter, so the next page after a return is the one after them.
// Which panel carries the middle card is read from what is drawn: a drag may have left either
// in front, and a like or a fade aimed at the other would land on the hidden one.
void RecommendationViewController::resetPaging()
{
    isFirstLoad_ = true;
    // Without panels there is no alpha to read, so infoView_ is taken as the visible one, which is
    // how makeInfoViews sets them up.
    isInfoAlph_ = !infoView_ || ViewAlpha::alpha(infoView_.get()) != 0;
}

void RecommendationViewController::firstTouchLoad()
{
    resetPaging();
    currentIndex_ = 0;
    pages_->reloadFirstPage();
}

void RecommendationViewController::refreshCurrentPage()
{
    loadViewIfNeeded();
    makeInfoViews();
    pages_->clear();
    // The player stands inside a card's view, so it is released before layoutCards removes the
    // cards.
    playerHost_->releasePlayer();
    // The cards of the old list go with it, whatever the reload brings.
    layoutCards();
    // Comes last because layoutCards clears isFirstLoad_; firstTouchLoad sets it again, so that
    // the new list opens at its first card.
    firstTouchLoad();
}

// ---- Loading

void RecommendationViewController::takePage()
{
    makeMissingInfoViews();
    background_->show();
    layoutCards();
}

void RecommendationViewController::pageFailed(int pageIndex, const CommandFailure& failure)
{
    // An unreadable page is said once for the whole app; the cards stay.
    if (!failure.refused())
        return;
    // A refused first page empties the list, so layoutCards takes the old cards away; a refused
    // later page keeps the rows.
    if (pageIndex == 0)
        pages_->clear();
    layoutCards();
}

void RecommendationViewController::layoutCards()
{
    const int w = screenSize().width();
    const int n = int(items().size());
    strip_->removeCards();
    strip_->setContentSize(QSizeF(n * strip_->pageWidth(), w - 52));
    for (int i = 0; i < n; ++i) {
        // Cards are w - 37 apart and w - 52 wide, which leaves a gap of 15. On a screen 375 wide,
        // cards 0 and 1 start at 15 and 353 and are 323 wide; with the strip's inset of 11, the
        // card at rest stands at 26, in line with the white square and the panel.
        auto* card = new RecommendationCardView(QRect(15 + i * (w - 37), 0, w - 52, w - 52), strip_->contentView());
        card->setProperty("tag", 100 + i);
        card->setDelegate(this);
        ImageLoader::shared().setImage(card->cover(), items()[i]->cover_uri.text(), ImageAssets::named("noVideoCover"));
        card->show();
    }
    // A first load takes the strip back to the start and puts the first item in the visible panel;
    // otherwise this step leaves the offset and the panels alone.
    if (isFirstLoad_ && n > 0) {
        makeMissingInfoViews();
        strip_->setContentOffset(QPointF(0, 0));
        RecommendationInfoView* panel = visibleInfoView();
        fillInfo(panel, items().first());
        panel->raise();
    }
    isFirstLoad_ = false;
}

// ---- The strip and the panels

RecommendationCardView* RecommendationViewController::cardAt(int index) const
{
    return strip_ ? strip_->cardAt(index) : nullptr;
}

RecommendationInfoView* RecommendationViewController::visibleInfoView() const
{
    return isInfoAlph_ ? infoView_.get() : tempInfoView_.get();
}

std::shared_ptr<VideoListModel> RecommendationViewController::itemAt(int index) const
{
    // Null for an index outside the list, as beside the first or last card; the callers take null
    // as nothing to show.
    return index >= 0 && index < items().size() ? items()[index] : nullptr;
}

void RecommendationViewController::fillInfo(RecommendationInfoView* panel, const std::shared_ptr<VideoListModel>& item)
{
    if (!panel || !item)
        return;
    // Playing, sharing and the panel's buttons act on model_, so it changes with each fill: during
    // a drag it is the neighbour's item, and stripSettled sets it to that of the card at rest.
    model_ = item;
    panel->fill(*item);
}

void RecommendationViewController::stripScrolled()
{
    const qreal w = strip_->pageWidth();
    // The distance from the current card, negative towards the one before. With pages 338 wide and
    // card 1 current, an offset of 507 gives 169: card 2 is the neighbour and both panels stand at
    // alpha 0.5. An offset of 253.5 gives -84.5: card 0 is the neighbour, with the panels at 0.75
    // and 0.25.
    const float d = float(strip_->contentOffset().x() - w * currentIndex_);
    if (w <= 0 || !infoView_ || !tempInfoView_)
        return;
    RecommendationInfoView* shown = isInfoAlph_ ? infoView_.get() : tempInfoView_.get();
    RecommendationInfoView* hidden = isInfoAlph_ ? tempInfoView_.get() : infoView_.get();
    if (d == 0) {
        // At rest on the middle card only its panel shows; no neighbour is read.
        ViewAlpha::setAlpha(shown, 1);
        ViewAlpha::setAlpha(hidden, 0);
        return;
    }
    const int neighbour = d > 0 ? currentIndex_ + 1 : currentIndex_ - 1;
    const auto item = itemAt(neighbour);
    if (!item)
        return;
    // The panel of the middle card fades out as the neighbour's fades in.
    const double incoming = std::abs(d) / w;
    fillInfo(hidden, item);
    ViewAlpha::setAlpha(shown, qBound(0.0, 1 - incoming, 1.0));
    ViewAlpha::setAlpha(hidden, qBound(0.0, incoming, 1.0));
}

void RecommendationViewController::stripSettled()
{
    const int index = strip_->pageAt();
    const auto item = itemAt(index);
    if (!item)
        return;
    currentIndex_ = index;
    playerHost_->releasePlayer();
    // A move of one whole page leaves the old panel at alpha 0 and the neighbour's at 1, so the
    // alpha of infoView_ tells which of the two now carries the card.
    isInfoAlph_ = ViewAlpha::alpha(infoView_.get()) != 0;
    RecommendationInfoView* panel = visibleInfoView();
    fillInfo(panel, item);
    panel->raise();
    // Reaching the last card asks for more; with a list of one card, each settling does.
    if (currentIndex_ == items().size() - 1)
        pages_->loadNextPage();
}

// ---- Playing

QWidget* RecommendationViewController::playerArea() const
{
    RecommendationCardView* card = cardAt(currentIndex_);
    return card ? card->playerView() : nullptr;
}

void RecommendationViewController::playVideo()
{
    // Null until a panel has been filled for the first time.
    if (!model_)
        return;
    reportPlay(model_);
    playerHost_->play(model_->playAddress());
}

void RecommendationViewController::reportPlay(const std::shared_ptr<VideoListModel>& item)
{
    // The count goes up here only after the server has accepted the play; a failure changes
    // nothing. The lambda shares ownership of the record, which therefore outlives a cleared list.
    VideoCommands::addPlayCount(
        item->video_id.text(), this,
        [this, item]() {
            const int plays = item->play_total.intValue() + 1;
            item->play_total = QString::number(plays);
            if (RecommendationInfoView* panel = visibleInfoView())
                panel->playLabel()->setText(QStringLiteral("%1 播放").arg(plays));
        },
        [](const CommandFailure&) {});
}

// ---- Panel actions

void RecommendationViewController::likeTapped(QPushButton* likeButton)
{
    // A refresh replaces the panels and their buttons, so the button is held by a QPointer.
    QPointer<QPushButton> button = likeButton;
    // Disabled before anything else, so a second tap cannot send the request again; the login path
    // below enables it again itself.
    button->setEnabled(false);
    Analytics::shared().event(QStringLiteral("首页推荐点赞"));
    // Held from here on, since model_ moves to another item when the strip does.
    const auto item = model_;
    if (!Session::isSignedIn() || !item) {
        LoginPresenter::presentLogin();
        button->setEnabled(true);
        return;
    }
    FeedLikeAction::send(item, button, this, [this, item]() {
        if (RecommendationInfoView* panel = visibleInfoView()) {
            panel->showLikeCount(RecommendationInfoView::countText(item->praise_count.text()));
            panel->setLiked(item->isLiked());
        }
    });
}

void RecommendationViewController::followTapped(LoadingButton* followButton)
{
    Analytics::shared().event(QStringLiteral("首页推荐关注"));
    const auto item = model_;
    if (!Session::isSignedIn() || !item) {
        LoginPresenter::presentLogin();
        return;
    }
    QPointer<LoadingButton> button = followButton;
    button->startLoading();
    // Read once, so that the request, the record and the button's look all start from the same old
    // state.
    const bool wasFollowing = item->isFollowed();
    FollowCommands::setFollowing(
        item->user_id.text(), !wasFollowing, this,
        [this, item, wasFollowing, button]() {
            item->setFollowed(!wasFollowing);
            // stopLoading(true) brings the old title back, so the new one has to be set after it.
            if (button)
                button->stopLoading(true);
            if (RecommendationInfoView* panel = visibleInfoView())
                panel->setFollowing(!wasFollowing);
        },
        [button](const CommandFailure& failure) {
            CommandFailure::showRefusal(failure);
            if (button)
                button->stopLoading(true);
        });
}

void RecommendationViewController::shareTapped()
{
    Analytics::shared().event(QStringLiteral("首页推荐分享"));
    if (!Session::isSignedIn()) {
        LoginPresenter::presentLogin();
        return;
    }
    FeedSharePresenter::present(shareView_.get(), false, model_);
}

void RecommendationViewController::openPersonPage()
{
    Analytics::shared().event(QStringLiteral("首页推荐进入个人主页"));
    // Before any item has been shown, an empty user id is passed on.
    PersonOpener::open(this, model_ ? model_->user_id.text() : QString());
}

void RecommendationViewController::openVideoDetail()
{
    Analytics::shared().event(QStringLiteral("首页推荐进入视频详情"));
    WaterfallOpener::openItem(this, model_, true, nullptr);
}
