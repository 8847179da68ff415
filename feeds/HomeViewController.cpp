/*
 * Runs the home tab by keeping the channel strip, the pager's offset and the current page's name
 * in step. A strip tap goes through channelButtonTapped and goTo, a swipe through pagerCameToRest
 * and settle; both look the channel up with recordAt and send a signed-out user who wants the
 * following feed to the login screen. collectionContentOffset_ remembers the pager's last accepted
 * place, so a refused swipe can return there. New lists arrive through channelListApplied, edited
 * ones through channelEditorClosed and takeEditedList.
 */
#include "feeds/HomeViewController.h"

#include "core/net/UserCommands.h"
#include "core/session/LastReadStamps.h"
#include "core/session/Session.h"
#include "core/settings/SettingsViewController.h"
#include "core/shell/LoginPresenter.h"
#include "core/shell/MineTabBadge.h"
#include "core/shell/ShellNotifications.h"
#include "core/shell/TabRootBar.h"
#include "core/ui/HintBubbleView.h"
#include "core/ui/Look.h"
#include "feeds/ChannelEditorView.h"
#include "feeds/ChannelStripView.h"
#include "feeds/HomeFeedPage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/ColorView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace {
void post(const QString& name)
{
    NotificationCenter::shared().post(name);
}

// Its width is the pager's unit: offsets are a position times this width and currentPosition
// divides by it, so both directions have to use the same value.
QSize phone()
{
    return DeviceProfile::screenSize();
}

// Before the first list arrives the pager already holds the recommendation and hot pages.
ChannelModel fixedRecord(const QString& title, const QString& command)
{
    ChannelModel record;
    record.toolbar_title = title;
    record.toolbar_command = command;
    return record;
}
}

// Stored in the user defaults, so a changed spelling would show the hint bubbles again to users
// who have already seen them.
const QString HomeViewController::bubbleShownKey = QStringLiteral("bubbleAcion");

HomeViewController* HomeViewController::shared()
{
    static QPointer<HomeViewController> shared;
    if (!shared)
        shared = new HomeViewController;
    return shared;
}

HomeViewController::HomeViewController(QWidget* parent) : ViewController(parent)
{
    setObjectName("HomeViewController");
}

// The observers registered first use navView_ and pages_, which are made further down, so their
// notices must not be delivered before addchildScrollVC has run.
void HomeViewController::viewDidLoad()
{
    observeNotifications();
    setTabbarNumberWithMine();
    currentPageName_ = HomeChannelPages::hotName;
    navView_ = new ChannelStripView;
    navView_->setDelegate(this);
    navigationItem()->setTitleView(navView_);
    navView_->channelsChangedDot()->hide();
    addchildScrollVC();
    createBubbleViewAnimation();
}

void HomeViewController::observeNotifications()
{
    NotificationCenter& center = NotificationCenter::shared();
    // The center runs observers on the main thread only, whoever posts.
    center.addObserver(this, Session::noticesChangedNotification,
                       [this](const Notification&) { setTabbarNumberWithMine(); });
    center.addObserver(this, ShellNotifications::videoCategories, [this](const Notification&) {
        navView_->channelsChangedDot()->show();
        channelsChanged_ = true;
    });
    center.addObserver(this, ShellNotifications::refreshHome, [this](const Notification&) { refreshHomePage(); });
    center.addObserver(this, ShellNotifications::roadDone, [this](const Notification&) { makePresent(); });
    center.addObserver(this, SettingsViewController::loggedOutNotification,
                       [this](const Notification&) { loginOutToMine(); });
}

void HomeViewController::addchildScrollVC()
{
    const int w = phone().width();
    const int h = phone().height() - 113;
    myCollectionView_ = new ScrollView(view());
    myCollectionView_->setObjectName("myCollectionView");
    myCollectionView_->setGeometry(0, 64, w, h);
    myCollectionView_->setPagingEnabled(true);
    myCollectionView_->setBounces(false);
    myCollectionView_->setShowsScrollIndicator(false);
    Look::setBackground(myCollectionView_, Look::pageGrey);
    pages_ = std::make_unique<HomeChannelPages>(this, myCollectionView_->contentView(), phone());
    pages_->createFixedPages();
    // index_ starts at 8, so until a list is applied the pager is eight pages wide although only
    // positions 0 and 1 hold a page; pagerCameToRest undoes a swipe to an empty one.
    myCollectionView_->setContentSize(QSizeF(index_ * w, h));
    // One screen width in is position 1, the hot page, which matches the name set in viewDidLoad.
    myCollectionView_->setContentOffset(QPointF(w, 0));
    collectionContentOffset_ = w;
    connect(myCollectionView_, &ScrollView::didEndDecelerating, this, &HomeViewController::pagerCameToRest);
    myCollectionView_->show();
}

// The division is truncated: at a width of 375 an offset of 750 gives 2, and so does 1124, just
// short of position 3.
int HomeViewController::currentPosition() const
{
    return int(myCollectionView_->contentOffset().x() / phone().width());
}

// Once a list has been applied it alone decides, even if it is empty, and a position outside it
// has no record. Before that, positions 0 and 1 get fixed records so that taps and swipes between
// the first two pages already work.
std::optional<ChannelModel> HomeViewController::recordAt(int position) const
{
    if (position >= 0 && position < homePageToolModelData_.size())
        return homePageToolModelData_[position];
    if (listApplied_)
        return std::nullopt;
    if (position == 0)
        return fixedRecord(HomeChannelPages::recommendName, ChannelModel::recommendCommand);
    if (position == 1)
        return fixedRecord(HomeChannelPages::hotName, ChannelModel::hotCommand);
    return std::nullopt;
}

// Follows the current page by title, not by position: if it now stands at position 3 and the width
// is 375, the pager jumps to 1125. When no channel carries that title the offset stays as it was.
void HomeViewController::channelListApplied(const QList<ChannelModel>& channels)
{
    homePageToolModelData_ = channels;
    listApplied_ = true;
    const int w = phone().width();
    for (int p = 0; p < channels.size(); ++p)
        if (channels[p].toolbar_title == currentPageName_) {
            myCollectionView_->setContentOffset(QPointF(p * w, 0));
            collectionContentOffset_ = p * w;
        }
    // isFirstLoad_ is true until the editor is first opened, so up to then place creates the
    // channel pages, and afterwards it only moves existing ones.
    pages_->place(channels, isFirstLoad_);
    // The baseline against which takeEditedList later tells new channels from known ones.
    lastHomePageArray_ = channels;
    index_ = int(channels.size());
    pages_->giveScrollsToTop(currentPageName_);
    myCollectionView_->setContentSize(QSizeF(index_ * w, myCollectionView_->height()));
}

// Interpolates from the offset at the start of the call: from 375 to 1125, a t of 0.5 gives 750.
void HomeViewController::goTo(int position, const QString& title, bool animated)
{
    const qreal x = position * phone().width();
    const QPointF from = myCollectionView_->contentOffset();
    ClockAnimation::run(myCollectionView_, pageMoveMs, animated, [this, from, x](qreal t) {
        myCollectionView_->setContentOffset(from + (QPointF(x, 0) - from) * t);
    });
    // Name and resting offset are set here and not when the animation ends, because callers pass
    // currentPageName_ to giveScrollsToTop right after this returns.
    currentPageName_ = title;
    collectionContentOffset_ = x;
}

// Position 0 counts as the recommendation page whatever its record says. The hot page has no
// branch of its own, so its notice is the channel prefix followed by its kind tag.
void HomeViewController::postPageNotice(int position, const ChannelModel& record)
{
    if (position == 0)
        post(HomeViewController::firstShowRecommendationNotification);
    else if (record.isFollowing())
        post(HomeViewController::firstShowFollowingNotification);
    else
        post(HomeViewController::firstShowChannelNotification + record.kind_tag.text());
}

void HomeViewController::channelButtonTapped(int position)
{
    const std::optional<ChannelModel> record = recordAt(position);
    // No channel stands at this position, so the players are released but the page does not
    // change.
    if (!record) {
        post(releasePlayerNotification);
        return;
    }
    Analytics::shared().event(QStringLiteral("首页－%1").arg(record->toolbar_title.text()));
    post(releasePlayerNotification);
    // Signed out, the pager does not move and currentPageName_ keeps the old page, so the
    // giveScrollsToTop call below confirms that page again.
    if (position != 0 && record->isFollowing() && !Session::isSignedIn()) {
        LoginPresenter::presentLogin();
    } else {
        goTo(position, record->toolbar_title.text(), true);
        postPageNotice(position, *record);
    }
    pages_->giveScrollsToTop(currentPageName_);
}

// After a swipe the pager already stands on the page, so unlike goTo this moves nothing; it
// records the name and offset and makes the strip follow.
void HomeViewController::settle(int position, const QString& title)
{
    currentPageName_ = title;
    navView_->selectChannel(position);
    collectionContentOffset_ = myCollectionView_->contentOffset().x();
}

// Called when a swipe's deceleration ends. The page is judged only now, after the pager has moved,
// so a refusal has to put the offset back, whereas channelButtonTapped can refuse before moving.
void HomeViewController::pagerCameToRest()
{
    post(releasePlayerNotification);
    const int position = currentPosition();
    const std::optional<ChannelModel> record = recordAt(position);
    if (!record) {
        // A page without a channel yet: the pager goes back where it was.
        myCollectionView_->setContentOffset(QPointF(collectionContentOffset_, 0));
        return;
    }
    if (position != 0 && record->isFollowing() && !Session::isSignedIn()) {
        myCollectionView_->setContentOffset(QPointF(collectionContentOffset_, 0));
        LoginPresenter::presentLogin();
    } else {
        settle(position, record->toolbar_title.text());
        postPageNotice(position, *record);
    }
    // After a refused swipe to the following feed, currentPageName_ is still the page the pager
    // went back to, and that is the name reported.
    Analytics::shared().event(QStringLiteral("首页－%1").arg(currentPageName_));
    pages_->giveScrollsToTop(currentPageName_);
}

void HomeViewController::refreshHomePage()
{
    pages_->refresh(currentPageName_);
}

// Reloads the following feed even when no list has been applied, then jumps to it without
// animation. No first-show notice is posted on this path, as the feed has already been told to
// reload.
void HomeViewController::makePresent()
{
    if (auto* following = dynamic_cast<HomeFeedPage*>(pages_->following()))
        following->refreshCurrentPage();
    if (!listApplied_)
        return;
    // Starting from the last index makes the last channel the fallback: a list of six without the
    // following feed gives position 5. An empty list gives -1, which the check below catches.
    int position = int(homePageToolModelData_.size()) - 1;
    for (int p = 0; p < homePageToolModelData_.size(); ++p)
        if (homePageToolModelData_[p].toolbar_title == HomeChannelPages::followingName) {
            position = p;
            break;
        }
    if (position < 0)
        return;
    navView_->selectChannel(position);
    goTo(position, homePageToolModelData_[position].toolbar_title.text(), false);
    pages_->giveScrollsToTop(currentPageName_);
}

void HomeViewController::loginOutToMine()
{
    navView_->selectChannel(1);
    // The record is missing if the applied list has fewer than two channels; the hot page's fixed
    // name is used then.
    const std::optional<ChannelModel> record = recordAt(1);
    goTo(1, record ? record->toolbar_title.text() : HomeChannelPages::hotName, false);
    pages_->giveScrollsToTop(currentPageName_);
    post(HomeViewController::clearFollowingNotification);
}

void HomeViewController::editorButtonTapped()
{
    // Clears what an earlier opening left, so repeated taps never stack two editors or two dimmed
    // backgrounds.
    removeEditor();
    Window* window = hostWindow();
    if (!window)
        return;
    auto* dim = new ColorView;
    dim->setObjectName("hiddenView");
    dim->setGeometry(QRect(QPoint(0, 0), phone()));
    TapRecognizer::attach(dim, [this]() { shutDownBtnClick(); });
    // Added before the editor so that the editor lies above it.
    window->addOverlay(dim);
    ClockAnimation::run(dim, dimMs, true, [dim](qreal t) {
        QColor shade(Qt::black);
        // Fades to 60 percent black: at t = 1 the alpha is 0.6 * 255 = 153.
        shade.setAlpha(int(std::lround(0.6 * 255 * t)));
        dim->setBackgroundColor(shade);
    });
    hiddenView_ = dim;
    auto* editor = new ChannelEditorView(QRect(QPoint(0, 0), phone()), channelsChanged_);
    editor->setDelegate(this);
    window->addOverlay(editor);
    toolView_ = editor;
    // From here on place only moves pages; channels new to the list get theirs from
    // takeEditedList. If this stayed true, the next applied list would create every channel page a
    // second time.
    isFirstLoad_ = false;
}

// Both pointers are QPointers, so a view that is already gone is skipped. An editor still sliding
// out after a close is still in toolView_ and is removed here as well.
void HomeViewController::removeEditor()
{
    for (QWidget* old : {static_cast<QWidget*>(toolView_), static_cast<QWidget*>(hiddenView_)})
        if (old) {
            // deleteLater waits for the event loop, so the view is hidden first to vanish at once.
            old->hide();
            old->deleteLater();
        }
    toolView_ = nullptr;
    hiddenView_ = nullptr;
}

// Only posts the notice; the pages and overlays change when the editor reports back through
// channelEditorClosed.
void HomeViewController::shutDownBtnClick()
{
    post(ChannelEditorView::shutDownNotification);
}

void HomeViewController::channelEditorClosed(const QList<ChannelModel>& channels, const QString& title,
                                             const QString& kindTag, bool fetched)
{
    // The dot and the flag are cleared only if the editor really fetched the channels; otherwise
    // the next editor is again told that they changed.
    if (fetched) {
        navView_->channelsChangedDot()->hide();
        channelsChanged_ = false;
    }
    // An empty list means there is nothing to apply: pages, current name and offset stay, and only
    // the overlays go away.
    if (!channels.isEmpty()) {
        // Saved before the name is overwritten, because takeEditedList returns to it when a
        // signed-out user picked the following feed.
        const QString previousPage = currentPageName_;
        if (!title.isEmpty())
            currentPageName_ = title;
        takeEditedList(channels, kindTag, previousPage);
        const int w = phone().width();
        // Runs after takeEditedList, which may have put the previous name back, so the offset
        // belongs to the page that really stays current.
        for (int p = 0; p < channels.size(); ++p)
            if (channels[p].toolbar_title == currentPageName_)
                collectionContentOffset_ = p * w;
    }
    // Slides the editor up by one screen height and deletes it at the end. toolView_ is not
    // cleared here; as a QPointer it becomes null when the editor is deleted.
    if (ChannelEditorView* editor = toolView_) {
        const QRect from = editor->geometry();
        const QRect to(0, -phone().height(), phone().width(), phone().height());
        ClockAnimation::run(
            editor, editorSlideMs, true,
            [editor, from, to](qreal t) {
                editor->setGeometry(QRect(from.topLeft() + (to.topLeft() - from.topLeft()) * t,
                                          from.size() + (to.size() - from.size()) * t));
            },
            [editor]() { editor->deleteLater(); });
    }
    if (QWidget* dim = hiddenView_) {
        dim->hide();
        dim->deleteLater();
    }
    hiddenView_ = nullptr;
    pages_->giveScrollsToTop(currentPageName_);
}

// Channels are compared by title with the last list, and only those not found there get a page.
// With six known channels, a new one at position 4 is parked at position 10.
void HomeViewController::takeEditedList(const QList<ChannelModel>& channels, const QString& kindTag,
                                        const QString& previousPage)
{
    QList<ChannelModel> marked = channels;
    for (ChannelModel& channel : marked)
        for (const ChannelModel& known : std::as_const(lastHomePageArray_))
            if (channel.toolbar_title == known.toolbar_title.text())
                channel.hasAlreadyLive = true;
    // Needs the size of the old list, so it must come before lastHomePageArray_ is replaced. It
    // also comes before the notices below, so a page made here exists when its first-show notice
    // goes out.
    pages_->addNewChannelPages(marked, int(lastHomePageArray_.size()));
    lastHomePageArray_ = marked;
    if (currentPageName_ == HomeChannelPages::followingName && !Session::isSignedIn()) {
        // Signed out, the "关注" card keeps the page the user was on; the edited order still
        // applies, and the login screen comes up over it.
        currentPageName_ = previousPage;
        navView_->setBarToolData(marked, currentPageName_);
        LoginPresenter::presentLogin();
        return;
    }
    if (currentPageName_ == HomeChannelPages::followingName)
        post(HomeViewController::firstShowFollowingNotification);
    else if (currentPageName_ == HomeChannelPages::recommendName)
        post(HomeViewController::firstShowRecommendationNotification);
    else if (currentPageName_ != HomeChannelPages::hotName)
        post(HomeViewController::firstShowChannelNotification + kindTag);
    navView_->setBarToolData(marked, currentPageName_);
}

void HomeViewController::createBubbleViewAnimation()
{
    UserDefaults& defaults = UserDefaults::shared();
    Window* window = hostWindow();
    // Without a window the method leaves before the key is set, so the hints do not count as
    // shown.
    if (defaults.boolForKey(bubbleShownKey) || !window)
        return;
    const int w = phone().width();
    TabBarController* tabs = tabBarController();
    // Over the tab shell, not the window: a flow presented on top (a notice opened at launch)
    // covers the home tab's hints as it covers the tab.
    auto place = [&](HintBubbleView* bubble) {
        // A hint never takes the tap meant for what lies under it.
        bubble->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (!tabs)
            return window->addOverlay(bubble);
        bubble->setParent(tabs);
        bubble->show();
        bubble->raise();
    };
    bubbleView_ = new HintBubbleView;
    bubbleView_->setObjectName("bubbleView");
    // Under the editor button of the strip, which sits 20 points below the window's top.
    bubbleView_->setGeometry(w - 130, 20 + 38, 130, 34);
    // Placed before the bounce starts: a bounce that ends at once hides the bubble for good.
    place(bubbleView_);
    bubbleView_->makeHintBubble(QStringLiteral("topRight"), QStringLiteral("jiantou-shang.png"));
    const int barTop = tabs ? tabs->tabBar()->y() : phone().height() - 49;
    bubbleToolView_ = new HintBubbleView;
    bubbleToolView_->setObjectName("bubbleToolView");
    // Centred, with its lower edge 4 points above the tab bar: it starts 40 points higher and is
    // 36 tall. On a width of 375 its x is 117.
    bubbleToolView_->setGeometry((w - 140) / 2, barTop - 40, 140, 36);
    place(bubbleToolView_);
    bubbleToolView_->makeHintBubble(QStringLiteral("bottomOne"), QStringLiteral("jiantou-xia.png"));
    defaults.setBool(bubbleShownKey, true);
    defaults.synchronize();
}

// Signed out, no request is made and the badge stays as it is; a failed request leaves it
// unchanged too.
void HomeViewController::setTabbarNumberWithMine()
{
    if (!Session::isSignedIn())
        return;
    UserCommands::userInfo(
        LastReadStamps::value(QStringLiteral("fans_time")), LastReadStamps::value(QStringLiteral("gift_time")), this,
        [this](const UserInfoModel& user) { showBadge(user); }, [](const CommandFailure&) {});
}

void HomeViewController::showBadge(UserInfoModel user)
{
    const MineTabBadge::Style style = MineTabBadge::count(user);
    if (TabBarController* tabs = tabBarController())
        MineTabBadge::show(tabs->tabBar(), style, user);
    // Remembered even when there is no tab bar to show the badge on.
    badgeType_ = style;
}

// The blue bar belongs to this tab only while it is visible, so viewWillDisappear must undo it.
void HomeViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    TabRootBar::showBlue(this);
}

void HomeViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    TabRootBar::showPlain(this);
}

QList<ViewController*> HomeViewController::appearanceChildren() const
{
    // pages_ is null until viewDidLoad has built the pager, so an earlier call gets an empty list.
    return pages_ ? pages_->all() : QList<ViewController*>{};
}
