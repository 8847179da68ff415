/*
 * Runs a person's home page by turning the screen's life cycle, pulls and segment taps into calls
 * on its helpers. viewDidLoad builds the table and the helpers, and it must run before the page
 * appears, since the later steps use them unchecked. Requests go out through the lists and the
 * profile, and a page that arrives comes back through redraw. A change of segment only switches
 * which list is shown, without loading it again.
 */
#include "people/PersonHomePageViewController.h"

#include "core/lists/PagedListRefresh.h"
#include "core/session/Session.h"
#include "core/shell/ShellNotifications.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonHomeProfile.h"
#include "people/PersonHomeTableSource.h"
#include "people/PersonHomeVideoActions.h"
#include "people/PersonHomeVideoPlayer.h"
#include "people/SegmentControllerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/KeyboardInset.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "playback/DetailPlayerHost.h"

#include <QPushButton>

namespace {
const QString personPageName = QStringLiteral("个人主页");
}

// The profile is given lists_, so lists_ has to stay declared before profile_: members are
// initialized in the order of their declaration.
PersonHomePageViewController::PersonHomePageViewController(const QString& userId)
    : homePageUserId_(userId), lists_(new PersonHomeLists(userId, this)),
      profile_(new PersonHomeProfile(userId, this, lists_))
{
    setObjectName("PersonHomePageViewController");
    connect(profile_, &PersonHomeProfile::followChanged, this, &PersonHomePageViewController::followChanged);
}

PersonHomePageViewController::~PersonHomePageViewController()
{
    // The shared center outlives the page and must not keep it as an observer.
    NotificationCenter::shared().removeObserver(this);
}

const UserInfoModel& PersonHomePageViewController::personModel() const
{
    return profile_->person();
}

bool PersonHomePageViewController::isOwnPage() const
{
    return profile_->isOwnPage();
}

PersonHomePageHeaderView* PersonHomePageViewController::header() const
{
    return profile_->header();
}

DetailPlayerHost* PersonHomePageViewController::playerHost() const
{
    // Null until viewDidLoad has made the player.
    return player_ ? player_->host() : nullptr;
}

VideoSharePanelView* PersonHomePageViewController::sharePanel() const
{
    return actions_ ? actions_->sharePanel() : nullptr;
}

void PersonHomePageViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(personPageName);
    profile_->readViewer();
    buildTable();
    // Handed out before source_ exists; redraw() does nothing until it is set.
    const auto redraw = [this]() { this->redraw(); };
    // The order matters: the player needs the table, the actions need the player, and the source
    // needs both.
    player_ = new PersonHomeVideoPlayer(table_, view(), this);
    actions_ = new PersonHomeVideoActions(this, lists_, profile_, player_, this, redraw);
    source_ = new PersonHomeTableSource(this, {lists_, profile_, player_, actions_, this});
    source_->attach(table_);
    profile_->attach(table_, lists_->homeType(), redraw);
    connect(profile_->header()->segmentView(), &SegmentControllerView::itemSelected, this,
            &PersonHomePageViewController::segmentChosen);
    auto* share = new QPushButton;
    share->setObjectName("shareButton");
    share->setFlat(true);
    share->setGeometry(0, 0, 25, 20);
    share->setIcon(ImageAssets::svg("1.5vgengduo.svg", {25, 20}));
    connect(share, &QPushButton::clicked, actions_, &PersonHomeVideoActions::sharePerson);
    navigationItem()->setRightView(share);
    // Connected before loadAll, so that no answer is missed.
    watchLists();
    table_->show();
    redraw();
    loadAll();
}

void PersonHomePageViewController::buildTable()
{
    const QSize screen = DeviceProfile::screenSize();
    table_ = new TableView(TableView::Style::Grouped, view());
    table_->setObjectName("personTable");
    table_->setGeometry(0, 64, screen.width(), screen.height() - 64);
    table_->setSeparatorColor(Look::hairline);
    table_->setBackgroundColor(Look::pageGrey);
    auto* refresh = new RefreshHeader([this]() { reloadShownList(); });
    SharedHelpers::setRefreshFrames(refresh);
    table_->setRefreshHeader(refresh);
    table_->setRefreshFooter(new RefreshFooter([this]() { loadMoreOfShownList(); }));
    // A star's ask box lies low in the header: typing into it must not hide it.
    KeyboardInset::attach(table_);
}

void PersonHomePageViewController::watchLists()
{
    for (int type : {Videos, Fans, Follows, Answers}) {
        PagedListBase* list = lists_->list(type);
        // Every list's answer redraws, but only the shown list's refresh controls follow it.
        connect(list, &PagedListBase::pageTaken, this, &PersonHomePageViewController::redraw);
        // The test asks lists_ whenever it is called, so it follows a change of segment without a
        // new binding.
        PagedListRefresh::bind(list, table_, {}, [this, list]() { return lists_->shown() == list; });
    }
    // The answers come after the page has shown, so the overlay waits for the other lists only.
    connect(lists_, &PersonHomeLists::requestEnded, this, [this](int homeType) {
        if (homeType != Answers)
            stopLoadingOverlay();
    });
}

void PersonHomePageViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    Analytics::shared().beginLogPageView(personPageName);
    // The page can appear many times. Stopping first keeps a new observation from being added to
    // one still in force.
    player_->host()->stopObserving();
    player_->host()->observePlayer();
    // Comes before requestPerson, so that the record is asked for with the current viewer already
    // read.
    reloadForNewViewer();
    requestPerson();
}

void PersonHomePageViewController::reloadForNewViewer()
{
    // Follow, like and paid marks in every list are the signed-in user's own, and so is the
    // page's own-page look: another sign-in's lists go and all four load again.
    if (!PagedListBase::dropIfViewerChanged(
            {lists_->list(Videos), lists_->list(Fans), lists_->list(Follows), lists_->list(Answers)}))
        return;
    // Read first, so that the redraw and the loads after it work with the new sign-in.
    profile_->readViewer();
    redraw();
    loadAll();
}

void PersonHomePageViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    Analytics::shared().endLogPageView(personPageName);
    // Takes the focus from an input on the page, such as the ask box's, before the page goes.
    view()->setFocus();
}

void PersonHomePageViewController::viewDidDisappear(bool animated)
{
    BaseViewController::viewDidDisappear(animated);
    player_->release();
}

void PersonHomePageViewController::loadAll()
{
    LoadingOverlays::showPageLoading(view());
    // Set before the lists are asked, so that an answer that comes during the call still finds the
    // overlay marked as up.
    loadingOverlayUp_ = true;
    lists_->loadAll();
}

void PersonHomePageViewController::reloadShownList()
{
    lists_->shown()->reloadFirstPage();
    // The header's figures count what the list holds: asked with it, both agree once answered.
    requestPerson();
}

void PersonHomePageViewController::requestPerson()
{
    if (Session::isSignedIn())
        profile_->requestUserInfo();
}

void PersonHomePageViewController::loadMoreOfShownList()
{
    lists_->shown()->loadNextPage();
}

void PersonHomePageViewController::reloadFirstPage()
{
    // Reloads the videos whichever list is shown, as the deleted item was a video.
    lists_->list(Videos)->reloadFirstPage();
}

void PersonHomePageViewController::stopLoadingOverlay()
{
    // The first of the videos, fans or follows to end takes the overlay down. The exchange clears
    // the flag in the same step, so the later ones return here and endPageLoading is not called
    // again.
    if (!std::exchange(loadingOverlayUp_, false))
        return;
    LoadingOverlays::endPageLoading();
}

void PersonHomePageViewController::redraw()
{
    if (source_)
        source_->redraw();
}

void PersonHomePageViewController::segmentChosen(const SegmentModel& item)
{
    static const QHash<QString, QPair<int, QString>> types{{"视频", {Videos, "个人主页-视频"}},
                                                           {"粉丝", {Fans, "个人主页-粉丝"}},
                                                           {"关注", {Follows, "个人主页-关注"}}};
    // A title outside the table, such as "vu", falls back to the answers; "粉丝" gives Fans, which
    // is 1.
    const auto [type, event] = types.value(item.typeContentStr, {Answers, QStringLiteral("个人主页-vu")});
    // The four lists share one footer, so a "no more" mark left by the previous list must not
    // block the next one.
    table_->refreshFooter()->resetNoMoreData();
    // The lists and the profile each keep the type; both must have it before redraw.
    lists_->setHomeType(type);
    profile_->setHomeType(type);
    Analytics::shared().event(event);
    redraw();
    // Inline playback belongs to the videos and ends when another list takes their place.
    if (type != Videos)
        player_->release();
}

void PersonHomePageViewController::followChanged(bool followed)
{
    const QVariant discover = property("disCoverIndexPath");
    // The property is set from outside the page. Where it never was, the QVariant is invalid and
    // nothing is posted; the delegate is told in either case, if it still exists.
    if (discover.isValid())
        NotificationCenter::shared().post(ShellNotifications::followedOnPersonPage, discover);
    if (PersonHomePageViewControllerDelegate* delegate = delegate_.get())
        delegate->followStateChanged(followed);
}
