/*
 * Loads one topic and its videos page by page into a WaterfallFeed, puts a header above them and
 * floats a record button and a one-time hint over the page. A page request goes from the feed
 * through getactivitydetail to takePage, which stores the topic that the header, the share panel
 * and the sponsor link read. The topic's id and name have to be set before viewDidLoad, which puts
 * the name in the title and starts the first request. Until a reply is accepted topic_ is null,
 * and taps that need it do nothing.
 */
#include "feeds/TopicDetailViewController.h"

#include "core/net/TopicCommands.h"
#include "core/session/Session.h"
#include "core/shell/LoginPresenter.h"
#include "core/shell/Router.h"
#include "core/shell/ShellNotifications.h"
#include "core/shell/ShellRoutes.h"
#include "core/ui/HintBubbleView.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/Look.h"
#include "feeds/TopicHeaderView.h"
#include "feeds/WaterfallFeed.h"
#include "feeds/WaterfallMetrics.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "shared/SharedRoutes.h"
#include "shared/TopicPersonQuestionSharePanelView.h"

#include <QPushButton>

namespace {
// Names the page in both the begin and the end call of the page view, so the two match.
const QString detailPageName = QStringLiteral("专题详情页");

// The header's fixed parts: 15 + 50 + 10 above the description, 15 + 18 + 15 + 10 below.
constexpr float headerFixedPart = 133;
}

// While this setting reads false, viewDidLoad tries to show the hint; showHintBubble sets it to
// true, and later pages skip the hint.
const QString TopicDetailViewController::bubbleShownKey = QStringLiteral("ActivityBubbleAnimation");

TopicDetailViewController::TopicDetailViewController(QWidget* parent) : BaseViewController(parent)
{
    setObjectName("TopicDetailViewController");
}

TopicDetailViewController::~TopicDetailViewController() = default;

// The order counts: reloadFirstPage does nothing without feed_, and showHintBubble gives up
// without recordBtn_, so both are created before they are needed.
void TopicDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    const QSize screen = DeviceProfile::screenSize();
    shareView_.reset(new TopicPersonQuestionSharePanelView(QRect(QPoint(0, 0), screen)));
    shareView_->hide();
    setTitle(activitName_);
    addShareButton();

    // The height loses the same 64 that the top is moved down, so the feed ends at the screen's
    // lower edge: on a 375 x 667 screen it is 603 high.
    feed_ = new WaterfallFeed(this, view(), QRect(0, 64, screen.width(), screen.height() - 64),
                              {.topInset = 15, .capFontSize = WaterfallMetrics::textFontSize, .videosOnly = true});
    feed_->setDetailDelegate(this);
    feed_->setPageLoader(
        [this](int pageIndex, const WaterfallFeed::Pages::Reply& reply) { getactivitydetail(pageIndex, reply); });
    feed_->collectionView()->registerHeader(TopicHeaderView::reuseIdentifier, []() { return new TopicHeaderView; });
    // Both callbacks read topic_ when the list asks, not now. The second one dereferences it, so
    // headerHeight has to stay 0 for as long as topic_ is null.
    feed_->setHeader([this]() { return headerHeight(); },
                     [this](CollectionView& view) -> ReusableView* {
                         auto* header = static_cast<TopicHeaderView*>(
                             view.dequeueReusableHeader(TopicHeaderView::reuseIdentifier));
                         header->setDelegate(this);
                         header->setValueCell(*topic_);
                         return header;
                     });
    NotificationCenter::shared().addObserver(this, ShellNotifications::roadDoneFromTopic,
                                             [this](const Notification&) { reloadFirstPage(); });
    // Success and failure of the request both end this overlay; a new way out of getactivitydetail
    // would have to end it too.
    LoadingOverlays::showPageLoading(view());
    reloadFirstPage();
    addRecordButton();
    if (!UserDefaults::shared().boolForKey(bubbleShownKey))
        showHintBubble();
}

void TopicDetailViewController::addShareButton()
{
    auto* share = new QPushButton;
    share->setObjectName("shareButton");
    share->setFlat(true);
    share->setGeometry(0, 0, 25, 20);
    Look::setButtonImage(share, "1.5vgengduo.svg", ImageAssets::svg("1.5vgengduo.svg", {25, 20}));
    connect(share, &QPushButton::clicked, this, &TopicDetailViewController::shareTapped);
    navigationItem()->setRightView(share);
    shareButton_ = share;
}

// The button is a child of the navigation controller, so it does not come and go with this page's
// view; viewWillAppear and viewWillDisappear show and hide it. Without a navigation controller
// there is no button, and therefore no hint.
void TopicDetailViewController::addRecordButton()
{
    NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    const QSize screen = DeviceProfile::screenSize();
    auto* record = new QPushButton(navigation);
    record->setObjectName("recordBtn");
    record->setFlat(true);
    // On a 375 x 667 screen the button is at 315, 567 and leaves 40 free below it. The corner
    // radius of 30 is half its side, which makes it round.
    record->setGeometry(screen.width() - 60, screen.height() - 100, 60, 60);
    Look::setButtonImage(record, "activityMakeVideo", ImageAssets::named("activityMakeVideo"));
    Look::clipCorners(record, 30);
    connect(record, &QPushButton::clicked, this, &TopicDetailViewController::recordTapped);
    record->show();
    record->raise();
    recordBtn_.reset(record);
}

// The setting is written only after the bubble is up, so an early return leaves the hint for a
// later page.
void TopicDetailViewController::showHintBubble()
{
    NavigationController* navigation = navigationController();
    if (!navigation || !recordBtn_)
        return;
    const QSize screen = DeviceProfile::screenSize();
    auto* bubble = new HintBubbleView(navigation);
    bubble->setObjectName("bubbleToolView");
    // On a 375 wide screen this spans 215 to 315, ending where the record button begins. The y
    // given here is provisional.
    bubble->setGeometry(screen.width() - 160, screen.height() - 93, 100, 38);
    bubble->makeHintBubble(QStringLiteral("Right"), QStringLiteral("jiantou-you.png"));
    // Centres the bubble 5 below the button's middle. With the button at 567 and 60 high, QRect
    // gives 596 as its centre, so a bubble 38 high goes to 596 + 5 - 19 = 582.
    bubble->move(bubble->x(), recordBtn_->geometry().center().y() + 5 - bubble->height() / 2);
    bubble->show();
    bubble->raise();
    bubbleToolView_.reset(bubble);
    UserDefaults::shared().setBool(bubbleShownKey, true);
    UserDefaults::shared().synchronize();
}

CollectionView* TopicDetailViewController::myCollectionView() const
{
    return feed_ ? feed_->collectionView() : nullptr;
}

// A topic with an empty description gets no header at all, even when it has a banner.
qreal TopicDetailViewController::headerHeight() const
{
    if (!topic_ || topic_->activity_detail_note.isEmpty())
        return 0;
    return headerViewHeigh_ - 5;
}

// Before viewDidLoad has made the feed this does nothing; the first load then comes from
// viewDidLoad itself.
void TopicDetailViewController::reloadFirstPage()
{
    if (feed_)
        feed_->reloadFirstPage();
}

void TopicDetailViewController::getactivitydetail(int pageIndex, const WaterfallFeed::Pages::Reply& reply)
{
    const qreal width = DeviceProfile::screenSize().width();
    // The first callback writes heights into the page, the second takes it over and the third
    // reports a failure to the feed. takePage reads descriptionHeight, so the measuring has to be
    // done before the page is delivered.
    TopicCommands::topicDetail(
        activityID_, pageIndex,
        [measure = feed_->measure(), width](TopicDetailPage& page) {
            const QString note = page.topic->activity_detail_note.text();
            // The text wraps at the screen's width less 30, which is 345 on a 375 wide screen.
            // TopicHeaderView gives its label this height, so a change of font or width has to be
            // made in both places.
            page.topic->descriptionHeight = note.isEmpty()
                ? 0
                : float(SharedHelpers::textSize(note, Look::systemFont(WaterfallMetrics::textFontSize), width - 30)
                            .height());
            for (const auto& item : page.items)
                measure(*item);
        },
        this, [this, reply](const TopicDetailPage& page) { takePage(page, reply); },
        [reply](const CommandFailure& failure) {
            LoadingOverlays::endPageLoading();
            reply.fail(failure);
        });
}

// Runs for later pages as well as the first, so the stored topic is replaced with each accepted
// page. The overlay ends before the check, so a dropped reply does not leave it up.
void TopicDetailViewController::takePage(const TopicDetailPage& page, const WaterfallFeed::Pages::Reply& reply)
{
    LoadingOverlays::endPageLoading();
    // The header goes with the items: a page no longer awaited brings neither.
    if (!reply.awaited())
        return;
    // The name given by the opener replaces the one in the reply, so a shared topic carries the
    // same name as the title.
    page.topic->activity_name = activitName_;
    topic_ = page.topic;
    const bool banner = !topic_->activity_detail_uri.isEmpty();
    // On a 375 wide screen with a description 40 high this gives 187.5 + 40 + 133 = 360.5 with a
    // banner and 173 without; headerHeight reports 5 less.
    headerViewHeigh_ =
        (banner ? float(DeviceProfile::screenSize().width()) / 2 : 0) + topic_->descriptionHeight + headerFixedPart;
    // Comes last, so that a layout set off by the new items already finds the new topic and header
    // height.
    reply.take(page.items);
}

void TopicDetailViewController::shareTapped()
{
    // Nothing to share before the topic has arrived.
    if (!topic_ || !shareView_)
        return;
    // The one panel is filled anew on each tap, because a later page may have replaced topic_
    // since the last one.
    shareView_->fill(TopicPersonQuestionSharePanelView::Kind::Topic, *topic_);
    if (Window* window = hostWindow())
        window->addOverlay(shareView_.get());
    shareView_->show();
    shareView_->raise();
}

// The event is logged before the sign-in check, so taps by signed-out users count too. After the
// login nothing here goes on to the recorder; the user taps again.
void TopicDetailViewController::recordTapped()
{
    Analytics::shared().event(QStringLiteral("专题详情－参与专题"));
    if (!Session::isSignedIn()) {
        LoginPresenter::presentLogin();
        return;
    }
    presentViewController(new NavigationController(Router::open(ShellRoutes::recorder, true, activityID_)), true);
}

void TopicDetailViewController::skipPersonalHomePage()
{
    NavigationController* navigation = navigationController();
    if (!navigation || !topic_ || topic_->activity_sponsor_id.isEmpty())
        return;
    navigation->pushViewController(Router::open(SharedRoutes::personHome, topic_->activity_sponsor_id.text(), nullptr),
                                   true);
}

void TopicDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false);
    if (recordBtn_) {
        recordBtn_->show();
        recordBtn_->raise();
    }
    Analytics::shared().beginLogPageView(detailPageName);
}

void TopicDetailViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // The pushed page is raised while it slides in; the button floats over it.
    if (recordBtn_)
        recordBtn_->raise();
    if (bubbleToolView_)
        bubbleToolView_->raise();
}

// Both are hidden as the page starts to leave, or they would float over the next one.
// viewWillAppear brings back only the button, so the bubble stays gone once the page has been
// left.
void TopicDetailViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (bubbleToolView_)
        bubbleToolView_->hide();
    if (recordBtn_)
        recordBtn_->hide();
}

void TopicDetailViewController::viewDidDisappear(bool animated)
{
    BaseViewController::viewDidDisappear(animated);
    Analytics::shared().endLogPageView(detailPageName);
    if (feed_)
        feed_->endRefreshing();
}
