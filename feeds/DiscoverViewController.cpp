/*
 * Runs two paged rankings through one table: discoverType_ says which list is on show, and the
 * row, tap and follow handlers reach it through pages(shown()). The lists are made in the
 * constructor, before any view, and are tied to the table in makeTable. Choosing a ranking empties
 * its list and starts the refresh header, whose callback asks for the first page. Follows change
 * the user models held by the lists, after which the table is reloaded. Banners take their own
 * path: activityArray_ keeps the banners last given to the carousel, so that a tapped index finds
 * its banner.
 */
#include "feeds/DiscoverViewController.h"

#include "core/lists/PagedListRefresh.h"
#include "core/model/VideoListModel.h"
#include "core/net/DiscoverCommands.h"
#include "core/shell/Router.h"
#include "core/shell/ShellNotifications.h"
#include "core/shell/ShellRoutes.h"
#include "core/shell/TabRootBar.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/Look.h"
#include "feeds/BannerCarouselView.h"
#include "feeds/DiscoverHotTableViewCell.h"
#include "feeds/DiscoverStarTableViewCell.h"
#include "feeds/ListedUserFollow.h"
#include "feeds/SearchViewController.h"
#include "feeds/WaterfallOpener.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "playback/VideoDetailOpener.h"
#include "shared/SharedRoutes.h"

#include <QPushButton>

namespace {
// Strip button i carries vipTag + i, so 1000 is Stars and 1001 is Hot; the same number ends its
// object name, by which transClick finds the other button.
constexpr int vipTag = 1000;
constexpr int stripTop = 64;
constexpr int tabStripHeight = 44;

void dismissOverlay()
{
    LoadingOverlays::endPageLoading();
}

// The pulling images are read back after setRefreshFrames and given to the idle state as well, so
// the order of the two calls matters.
void dressHeader(RefreshHeader* header)
{
    SharedHelpers::setRefreshFrames(header);
    header->setImages(header->images(RefreshState::Pulling), RefreshState::Idle);
}
}

// makeRanking runs while the members are still being built, so it may only create and connect a
// list; the lambdas it connects read the other members later, when a signal comes.
DiscoverViewController::DiscoverViewController(QWidget* parent)
    : ViewController(parent), vip_(makeRanking(Stars)), hot_(makeRanking(Hot))
{
    setObjectName("DiscoverController");
    setTitle(QStringLiteral("发现"));
}

DiscoverViewController::~DiscoverViewController() = default;

// makeCarousel cuts off the fraction, so the frame ends up 185 or 204 high.
qreal DiscoverViewController::carouselHeight()
{
    if (DeviceProfile::is(320, 480) || DeviceProfile::is(320, 568) || DeviceProfile::is(375, 667))
        return 185;
    return 204.13793103448276;
}

void DiscoverViewController::viewDidLoad()
{
    makeStrip();
    NotificationCenter& centre = NotificationCenter::shared();
    centre.addObserver(this, ShellNotifications::followedOnPersonPage,
                       [this](const Notification& n) { followChangedOnPersonPage(n.object); });
    loadViewData();
    // shown() is still Stars here, the initial value of discoverType_. The page overlay put up at
    // the end of this method is taken down by the list's requestEnded signal.
    pages(shown())->reloadFirstPage();
    makeCarousel();
    setBackgroundColor(Qt::white);
    centre.addObserver(this, ShellNotifications::refreshDiscover,
                       [this](const Notification&) { refreshDiscoverPage(); });
    auto* search = new QPushButton;
    search->setObjectName("searchButton");
    search->setGeometry(0, 0, 20, 20);
    Look::setTransparentButton(search);
    Look::setButtonImage(search, "1.6vdachazhao.svg", ImageAssets::svg("1.6vdachazhao.svg", QSize(20, 20)));
    connect(search, &QPushButton::clicked, this, &DiscoverViewController::searchAction);
    navigationItem()->setRightView(search);
    makeTable();
    LoadingOverlays::showPageLoading(nullptr);
}

void DiscoverViewController::makeStrip()
{
    const int w = DeviceProfile::screenSize().width();
    headView_ = new QWidget(view());
    headView_->setObjectName("headView");
    headView_->setGeometry(0, stripTop, w, tabStripHeight);
    Look::setFill(headView_, Qt::white);
    const QStringList titles{QStringLiteral("明星榜"), QStringLiteral("啵榜")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(titles[i], headView_);
        button->setObjectName(QStringLiteral("rankingButton%1").arg(vipTag + i));
        button->setProperty("tag", vipTag + i);
        // Multiplying before dividing keeps the halves together on odd widths: with w = 375 the
        // second button starts at 187, where the first one ends.
        button->setGeometry(i * w / 2, 0, w / 2, tabStripHeight);
        Look::setButtonLook(button, {.text = i == 0 ? Look::blue : Look::slate, .pixelSize = 17});
        connect(button, &QPushButton::clicked, this, [this, button]() { transClick(button); });
    }
    btnLineView_ = new QWidget(headView_);
    btnLineView_->setObjectName("btnLineView");
    // The line is 60 wide and centred under the first button, 50 to 110 on a 320-wide screen; 41 +
    // 3 sets it on the strip's lower edge.
    btnLineView_->setGeometry(w / 4 - 30, 41, 60, 3);
    Look::setFill(btnLineView_, Look::blue);
    auto* rule = new QWidget(headView_);
    rule->setGeometry(Look::frame(QRectF(0, 43.5, w, 0.5)));
    Look::setFill(rule, Look::hairline);
    headView_->show();
}

void DiscoverViewController::makeTable()
{
    const QSize screen = DeviceProfile::screenSize();
    discoverTableView_ = new TableView(TableView::Style::Plain, view());
    discoverTableView_->setObjectName("discoverTableView");
    // On a screen 667 high the table starts at 108 and is 667 - 64 - 49 - 44 = 510 high, which
    // leaves 49 free at the bottom.
    discoverTableView_->setGeometry(0, stripTop + tabStripHeight, screen.width(),
                                    screen.height() - 64 - 49 - tabStripHeight);
    discoverTableView_->setDataSource(this);
    discoverTableView_->setShowsScrollIndicator(false);
    discoverTableView_->setSeparatorColor(Look::hairline);
    discoverTableView_->setSeparatorInset(0);
    discoverTableView_->setRowHeight(RankingTableViewCell::rowHeight);
    discoverTableView_->registerClass<DiscoverStarTableViewCell>(DiscoverStarTableViewCell::reuseIdentifier);
    discoverTableView_->registerClass<DiscoverHotTableViewCell>(DiscoverHotTableViewCell::reuseIdentifier);
    // Header and footer ask for shown() when they fire, not now, so the one pair serves both
    // rankings.
    auto* header = new RefreshHeader([this]() { pages(shown())->reloadFirstPage(); });
    SharedHelpers::setRefreshFrames(header);
    discoverTableView_->setRefreshHeader(header);
    discoverTableView_->setRefreshFooter(new RefreshFooter([this]() { pages(shown())->loadNextPage(); }));
    discoverTableView_->show();
    // Both lists feed the same table, so each binding also gets a test for whether its ranking is
    // the one on show.
    for (const Ranking ranking : {Stars, Hot})
        PagedListRefresh::bind(
            pages(ranking), discoverTableView_, [this]() { discoverTableView_->reloadData(); },
            [this, ranking]() { return shown() == ranking; });
}

void DiscoverViewController::makeCarousel()
{
    const QRect frame(0, 64, DeviceProfile::screenSize().width(), int(carouselHeight()));
    cycleScrollView_ = std::make_unique<BannerCarouselView>(frame, this, ImageAssets::named("banner.png"));
    cycleScrollView_->setTitleLabelHeight(60);
    cycleScrollView_->setTitleLabelBackgroundColor(Look::shade);
    cycleScrollView_->setShowPageControl(true);
    cycleScrollView_->setPageControlAlignment(1);
    cycleScrollView_->setPageDotColor(Qt::lightGray);
    cycleScrollView_->setCurrentPageDotColor(Qt::white);
}

void DiscoverViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false);
    if (TabBarController* tabs = tabBarController())
        tabs->setTabBarHidden(false);
    TabRootBar::showBlue(this);
    // Banners are asked for at each appearance, so an answer that came before the carousel existed
    // is made up for by a later one.
    loadViewData();
    reloadForNewViewer();
}

void DiscoverViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // The navigation controller is shared with the pages pushed onto it, so what is switched off
    // here has to be switched on again in viewWillDisappear.
    if (NavigationController* navigation = navigationController())
        navigation->setSwipeBackEnabled(false);
}

void DiscoverViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (NavigationController* navigation = navigationController())
        navigation->setSwipeBackEnabled(true);
    TabRootBar::showPlain(this);
}

void DiscoverViewController::loadViewData()
{
    DiscoverCommands::banners(
        this, [this](const QList<TopicBannerModel>& banners) { takeBanners(banners); },
        [this](const CommandFailure& failure) {
            // A failure that is not a refusal stays silent and leaves the banners of the last
            // answer working.
            if (!failure.refused())
                return;
            // What the carousel still shows is no longer kept: its taps open nothing.
            activityArray_.clear();
            SharedHelpers::showMessage(failure.text);
        });
}

void DiscoverViewController::takeBanners(const QList<TopicBannerModel>& banners)
{
    activityArray_ = banners;
    QVariantList netImages;
    QStringList titles;
    for (const TopicBannerModel& banner : banners) {
        netImages.append(banner.presentValues());
        // One empty title per banner keeps the titles as long as the list of images.
        titles.append(QString());
    }
    // viewDidLoad sends the first banner request before it makes the carousel, hence the check.
    if (cycleScrollView_) {
        cycleScrollView_->setTitlesGroup(titles);
        cycleScrollView_->setImageURLStringsGroup(netImages);
    }
}

DiscoverViewController::Ranked* DiscoverViewController::makeRanking(Ranking ranking)
{
    const auto which = ranking == Stars ? DiscoverCommands::Ranking::Stars : DiscoverCommands::Ranking::Hot;
    // The loader captures only which ranking to ask for; the page index and the callbacks come
    // from the list with each request, so no page count is kept here.
    auto* list = new Ranked(this, [which](int pageIndex, const Ranked::Reply& reply) {
        DiscoverCommands::ranking(which, pageIndex, reply.context(), reply.done(), reply.failed());
    });
    connect(list, &PagedListBase::requestEnded, this, []() { dismissOverlay(); });
    connect(list, &PagedListBase::pageFailed, this, [this, ranking](int pageIndex, const CommandFailure& failure) {
        rankingFailed(ranking, pageIndex, failure);
    });
    return list;
}

void DiscoverViewController::rankingFailed(Ranking ranking, int pageIndex, const CommandFailure& failure)
{
    // A refused first ranking empties it; a later page that did not come is asked again by the
    // next pull-up.
    if (pageIndex > 0 || !failure.refused())
        return;
    // The list is emptied even when the other ranking is on show, but the table reads only the
    // shown list and needs a reload only for that one.
    pages(ranking)->clear();
    if (shown() == ranking)
        discoverTableView_->reloadData();
}

void DiscoverViewController::transClick(QPushButton* button)
{
    const int tag = button->property("tag").toInt();
    Look::setButtonLook(button, {.text = Look::blue, .pixelSize = 17});
    // The 1 makes up for QRect::center() rounding down: on a 320-wide screen the first button
    // spans 0 to 159, its centre is 79, and 79 - 30 + 1 = 50 is where makeStrip put the line.
    const int lineX = button->geometry().center().x() - btnLineView_->width() / 2 + 1;
    // The start is the line's present place, even in the middle of a slide, so a quick second tap
    // carries on from there. The running animation is stopped so that two do not move the same
    // line.
    const QPoint from = btnLineView_->pos();
    if (lineAnimation_)
        lineAnimation_->stop();
    lineAnimation_ = ClockAnimation::run(this, 300, true, [this, from, lineX](qreal t) {
        // From 50 to 210, t = 0.5 puts the line at 50 + 80 = 130.
        btnLineView_->move(from.x() + int((lineX - from.x()) * t), from.y());
    });
    // This has to change before the calls below, which all work on shown().
    discoverType_ = tag == vipTag ? Stars : Hot;
    const QString other = QStringLiteral("rankingButton%1").arg(tag == vipTag ? vipTag + 1 : vipTag);
    if (auto* otherButton = headView_->findChild<QPushButton*>(other))
        Look::setButtonLook(otherButton, {.text = Look::slate, .pixelSize = 17});
    // The rows go at once instead of staying until the answer comes. A tap on the ranking already
    // on show takes the same path and loads it anew.
    pages(shown())->clear();
    discoverTableView_->reloadData();
    refreshDiscoverPage();
}

// Both lists are checked together, so the ranking out of sight does not keep another user's rows
// either. Only the shown one is fetched here; the other is fetched when its button is tapped.
void DiscoverViewController::reloadForNewViewer()
{
    // Each row's follow mark is the signed-in user's own: the rows another user was shown go.
    if (!PagedListBase::dropIfViewerChanged({vip_, hot_}))
        return;
    // cellForRow indexes the list without a check of its own, so the table must take in the
    // emptied list before anything else asks it for rows.
    discoverTableView_->reloadData();
    pages(shown())->reloadFirstPage();
}

void DiscoverViewController::refreshDiscoverPage()
{
    // The table and its header are made in viewDidLoad, so the view has to be loaded before the
    // header is used.
    loadViewIfNeeded();
    RefreshHeader* header = discoverTableView_->refreshHeader();
    dressHeader(header);
    header->beginRefreshing();
}

int DiscoverViewController::numberOfRows(TableView&, int)
{
    return int(pages(shown())->rows().size());
}

TableViewCell* DiscoverViewController::cellForRow(TableView& table, const IndexPath& path)
{
    const ListedUserModel& user = *pages(shown())->rows().at(path.row);
    RankingTableViewCell* row = nullptr;
    if (shown() == Stars) {
        // The cast rests on makeTable, which registers this class under this identifier; the two
        // must change together.
        auto* star = static_cast<DiscoverStarTableViewCell*>(
            table.dequeueReusableCell(DiscoverStarTableViewCell::reuseIdentifier));
        // Positions count from 1, rows from 0.
        star->setValueForCell(path.row + 1, user);
        row = star;
    } else {
        auto* hot = static_cast<DiscoverHotTableViewCell*>(
            table.dequeueReusableCell(DiscoverHotTableViewCell::reuseIdentifier));
        hot->setValueForCell(path.row + 1, user);
        row = hot;
    }
    LoadingButton* button = row->followButton();
    // The tag carries the row, so row 3 gives 10003 and the click handler takes the 10000 off
    // again. It is read at the time of the click, after any reuse of the button.
    button->setProperty("tag", path.row + 10000);
    // A reused row's button still has the connection from its last use; without this, one tap
    // would send several follow requests.
    button->disconnect(this);
    connect(button, &QPushButton::clicked, this,
            [this, button]() { attentionClick(button->property("tag").toInt() - 10000, button); });
    return row;
}

qreal DiscoverViewController::heightForRow(TableView&, const IndexPath&)
{
    return RankingTableViewCell::rowHeight;
}

qreal DiscoverViewController::heightForHeader(TableView&, int)
{
    return 0.01;
}

qreal DiscoverViewController::heightForFooter(TableView&, int)
{
    return 0.01;
}

void DiscoverViewController::didSelectRow(TableView&, const IndexPath& path)
{
    const ListedUsers& rows = pages(shown())->rows();
    NavigationController* navigation = navigationController();
    // Nothing opens for a row the list no longer has, for a user without an id, or outside a
    // navigation controller.
    if (path.row >= rows.size() || rows.at(path.row)->user_id.isEmpty() || !navigation)
        return;
    ViewController* page = Router::open(SharedRoutes::personHome, rows.at(path.row)->user_id.text(), nullptr);
    // The person page posts "disCover" with this after a follow there; the ranking goes along
    // so that a follow for a row of the other ranking changes nothing here.
    page->setProperty("disCoverIndexPath",
                      QVariantMap{{"indexPath", QVariant::fromValue(path)}, {"ranking", discoverType_}});
    // The property is set before the push, so the page already carries it when it comes on screen.
    navigation->pushViewController(page, true);
}

void DiscoverViewController::attentionClick(int row, LoadingButton* button)
{
    const ListedUsers& rows = pages(shown())->rows();
    // The row was written into the button when the cell was filled, and the list may have become
    // shorter since.
    if (row < 0 || row >= rows.size())
        return;
    Analytics::shared().event(shown() == Stars ? QStringLiteral("发现－大咖榜关注") : QStringLiteral("发现－啵榜关注"));
    const std::shared_ptr<ListedUserModel>& user = rows.at(row);
    // The request asks for the opposite of the present state, on the same model object that the
    // list holds, so the reload shows what became of it.
    ListedUserFollow::send(user, !user->isFollowed(), button, this, [this]() { discoverTableView_->reloadData(); });
}

// The object is either a map with the path and the ranking or a bare IndexPath. A bare path names
// no ranking and is taken to mean the one on show.
void DiscoverViewController::followChangedOnPersonPage(const QVariant& object)
{
    const QVariantMap sent = object.toMap();
    const IndexPath path = sent.isEmpty() ? object.value<IndexPath>() : sent.value("indexPath").value<IndexPath>();
    // A follow sent with ranking 1 is dropped while Hot, 2, is on show, as the same row number
    // there belongs to someone else.
    if (!sent.isEmpty() && sent.value("ranking").toInt() != discoverType_)
        return;
    ListedUsers& rows = pages(shown())->rows();
    if (path.row < 0 || path.row >= rows.size())
        return;
    // The follow was already made on the person page, so only the local mark is turned over and no
    // request is sent.
    rows.at(path.row)->flipAttention();
    discoverTableView_->reloadData();
}

void DiscoverViewController::searchAction()
{
    Analytics::shared().event(QStringLiteral("发现－搜索"));
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(new SearchViewController, false);
}

void DiscoverViewController::carouselDidSelectItem(BannerCarouselView&, int index)
{
    Analytics::shared().event(QStringLiteral("发现－推荐banner"));
    NavigationController* navigation = navigationController();
    if (index < 0 || index >= activityArray_.size() || !navigation)
        return;
    const TopicBannerModel& banner = activityArray_.at(index);
    // For a topic, banner_id is the topic's id and banner_note1 its name; for the rest, banner_id
    // is a video's id.
    if (banner.opensSpecialTopic()) {
        navigation->pushViewController(Router::open(ShellRoutes::topicPage, banner.banner_id.text(),
                                                    banner.banner_note1.text()),
                                       true);
        return;
    }
    if (banner.banner_id.isEmpty())
        return SharedHelpers::showMessage(WaterfallOpener::removedVideoText);
    // Only the id is known here, so the item passed on has no other field filled in by this
    // method.
    auto item = std::make_shared<VideoListModel>();
    item->video_id = banner.banner_id.text();
    VideoDetailOpener::push(navigation, item, nullptr);
}
