/*
 * Runs the screen by joining paging, table and inline player. load asks pages_ for a page, whose
 * signals lead to pageTaken or pageFailed; these refresh the table, which reads items() through
 * rows_. playingPath_ ties the player to its row: playVideo sets it, playerArea turns it into a
 * widget, scrolling checks it and releasePlayer clears it. The table and the player host exist
 * only after viewDidLoad, so whatever uses them needs the view loaded first.
 */
#include "feeds/FollowingFeedViewController.h"

#include "core/accounts/LoginViewController.h"
#include "core/net/Envelope.h"
#include "core/net/HomeFeedCommands.h"
#include "core/net/VideoCommands.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/Look.h"
#include "feeds/FollowingFeedActions.h"
#include "feeds/FollowingFeedCell.h"
#include "feeds/FollowingFeedTableSource.h"
#include "feeds/HomeViewController.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "playback/DetailPlayerHost.h"
#include "playback/VideoDetailNoDataView.h"

const QString FollowingFeedViewController::noQuestionText = QStringLiteral("对应的vu详情不存在");

// Members are initialised in the order of their declaration, so actions_ must stay declared before
// rows_, which receives it.
FollowingFeedViewController::FollowingFeedViewController(QWidget* parent)
    : ViewController(parent),
      pages_(new PagedList<Items::value_type>(this,
                                              [](int pageIndex, const PagedList<Items::value_type>::Reply& reply) {
                                                  // The measuring function travels with the request
                                                  // because heightForRow only reads cellHeight and
                                                  // never measures.
                                                  HomeFeedCommands::followingPage(pageIndex,
                                                                                  FollowingFeedTableSource::measureItem,
                                                                                  reply.context(), reply.done(),
                                                                                  reply.failed());
                                              })),
      actions_(new FollowingFeedActions(this)), rows_(new FollowingFeedTableSource(this, actions_))
{
    watchPages();
    setObjectName("focusOnVC");
}

FollowingFeedViewController::~FollowingFeedViewController() = default;

VideoSharePanelView* FollowingFeedViewController::shareView() const
{
    return actions_->shareView();
}

void FollowingFeedViewController::viewDidLoad()
{
    observeNotifications();
    const QSize screen = DeviceProfile::screenSize();
    actions_->build();
    // The host gets a function instead of a widget, since the playing row's cell can change while
    // the table scrolls. It is made before buildTable, whose scroll handler uses playerHost_
    // unchecked.
    playerHost_ = new DetailPlayerHost([this]() { return playerArea(); }, this);
    buildTable();
    noData_ = new VideoDetailNoDataView(QRect(0, 0, screen.width(), screen.height() - 64), QRect(0, 0, 127, 92),
                                        QStringLiteral("无关注"), view());
    Look::setFill(noData_, Qt::white);
    noData_->hide();
}

// Called from viewDidLoad, not from the constructor, because the handlers work on the table and
// the player host.
void FollowingFeedViewController::observeNotifications()
{
    NotificationCenter& center = NotificationCenter::shared();
    center.addObserver(this, HomeViewController::firstShowFollowingNotification,
                       [this](const Notification&) { refreshCurrentPage(); });
    center.addObserver(this, LoginViewController::loggedInNotification, [this](const Notification&) { load(true); });
    center.addObserver(this, HomeViewController::clearFollowingNotification,
                       [this](const Notification&) { clearList(); });
    center.addObserver(this, HomeViewController::releasePlayerNotification,
                       [this](const Notification&) { releasePlayer(); });
}

void FollowingFeedViewController::buildTable()
{
    const QSize screen = DeviceProfile::screenSize();
    table_ = new TableView(TableView::Style::Grouped, view());
    table_->setObjectName("focusTable");
    table_->setGeometry(0, 0, screen.width(), screen.height() - 64 - 49);
    table_->setBackgroundColor(Look::pageGrey);
    table_->setSeparatorHidden(true);
    rows_->attach(table_);
    auto* header = new RefreshHeader([this]() { load(true); });
    SharedHelpers::setRefreshFrames(header);
    table_->setRefreshHeader(header);
    table_->setRefreshFooter(new RefreshFooter([this]() { load(false); }));
    connect(table_, &ScrollView::scrolled, this, [this]() { keepPlayerWithRow(); });
}

void FollowingFeedViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Done at each appearance, as the counterpart of viewDidDisappear, which lets the player go.
    playerHost_->observePlayer();
    if (TabBarController* tabs = tabBarController())
        tabs->setTabBarHidden(false);
}

void FollowingFeedViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Only the indicators stop. Nothing here cancels a request under way, and its page is still
    // taken when it arrives.
    endRefreshing();
}

void FollowingFeedViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    releasePlayer();
}

void FollowingFeedViewController::refreshCurrentPage()
{
    // The call may come before the screen was ever shown, and the table exists only once the view
    // is loaded.
    loadViewIfNeeded();
    SharedHelpers::setRefreshFrames(table_->refreshHeader());
    // No page is requested directly: the header's own callback runs load(true), so a refresh from
    // code takes the same path as a pull by hand.
    table_->refreshHeader()->beginRefreshing();
}

void FollowingFeedViewController::reloadFirstPage()
{
    refreshCurrentPage();
}

// ---- Loading

void FollowingFeedViewController::watchPages()
{
    connect(pages_, &PagedListBase::requestEnded, this, &FollowingFeedViewController::stopPageLoading);
    connect(pages_, &PagedListBase::pageTaken, this, &FollowingFeedViewController::pageTaken);
    connect(pages_, &PagedListBase::noMorePages, this,
            [this]() { table_->refreshFooter()->endRefreshingWithNoMoreData(); });
    connect(pages_, &PagedListBase::pageFailed, this, &FollowingFeedViewController::pageFailed);
}

void FollowingFeedViewController::load(bool firstPage)
{
    // A pull may have set the indicators going before the missing session is noticed, so they are
    // ended here, as no answer will come to do it.
    if (Envelope::sessionToken().isEmpty()) {
        endRefreshing();
        table_->refreshFooter()->hide();
        clearList();
        return;
    }
    // An earlier call without a session may have hidden the footer.
    table_->refreshFooter()->show();
    if (firstPage)
        pages_->reloadFirstPage();
    else
        pages_->loadNextPage();
}

void FollowingFeedViewController::pageTaken(int pageIndex)
{
    // Decided again for each page: an empty first page shows the notice, and a page that brings
    // items hides it.
    noData_->setVisible(items().isEmpty() && pageIndex == 0);
    noData_->raise();
    reloadTable();
    endRefreshing();
}

void FollowingFeedViewController::pageFailed(int pageIndex, const CommandFailure& failure)
{
    // An unreadable page is said once for the whole app; the list keeps what it had.
    if (failure.refused()) {
        // A refused first page empties the list, while a refused later page leaves the rows
        // already loaded. The message is shown in both cases.
        if (pageIndex == 0)
            clearList();
        SharedHelpers::showMessage(failure.text);
    }
    endRefreshing();
}

void FollowingFeedViewController::stopPageLoading()
{
    // Another screen may have started the shared loading overlay before this page answered.
    LoadingOverlays::endPageLoading();
}

void FollowingFeedViewController::endRefreshing()
{
    table_->refreshHeader()->endRefreshing();
    table_->refreshFooter()->endRefreshing();
}

// With the player in section 12, a reload that leaves 10 items releases it; in section 3 it stays.
void FollowingFeedViewController::reloadTable()
{
    table_->reloadData();
    // A player whose row went with the reload has nothing to stay with.
    if (playingPath_ && playingPath_->section >= items().size())
        releasePlayer();
}

// The pages are emptied first, so reloadTable sees a size of 0 and releases the player from
// whichever section it is in, section 0 included.
void FollowingFeedViewController::clearList()
{
    pages_->clear();
    reloadTable();
}

// The shared pointer keeps the item alive for the caller even if the list is replaced meanwhile.
std::shared_ptr<VideoListModel> FollowingFeedViewController::itemAt(int section) const
{
    return section >= 0 && section < items().size() ? items()[section] : nullptr;
}

// ---- The inline player

QWidget* FollowingFeedViewController::playerArea() const
{
    if (!playingPath_)
        return nullptr;
    // Gives nullptr when the table has no cell for the row or the cell is no video row;
    // keepPlayerWithRow then hides the player.
    auto* cell = qobject_cast<FollowingFeedCell*>(table_->cellForRow(*playingPath_));
    return cell ? cell->videoView() : nullptr;
}

void FollowingFeedViewController::playVideo(const IndexPath& path)
{
    const auto item = itemAt(path.section);
    if (!item || item->kind() != VideoListModel::Kind::Video)
        return;
    // Set before play, because the host finds its place through playerArea, which reads this path.
    // The row is 0 as each section has just one.
    playingPath_ = IndexPath(path.section, 0);
    playerHost_->play(item->playAddress());
    // Both callbacks are empty: playback doesn't depend on whether the count succeeds.
    VideoCommands::addPlayCount(
        item->video_id.text(), this, []() {}, [](const CommandFailure&) {});
}

void FollowingFeedViewController::keepPlayerWithRow()
{
    InlinePlayerView* player = playerHost_->player();
    // A player without a parent widget sits in no row, so scrolling leaves it alone.
    if (!player || !player->parentWidget() || !playingPath_)
        return;
    // Checked before the row's rectangle is requested, since the section may be gone.
    if (playingPath_->section >= table_->numberOfSections())
        return releasePlayer();
    const qreal top = table_->rectForRowInParent(*playingPath_).top();
    // The video is as high as the screen is wide. At width 375 the player is released once the
    // row's top is above -311 or lies below the view's lower edge.
    const qreal videoHeight = DeviceProfile::screenSize().width();
    if (top - 64 < -videoHeight || top > view()->height())
        return releasePlayer();
    // A row out of the table's view has lent its widget to another row: the player waits hidden.
    QWidget* area = playerArea();
    player->setVisible(area != nullptr);
    // This runs on each scroll step, so the player is moved only when its row has got a different
    // cell.
    if (area && player->parentWidget() != area)
        player->returnTo(area);
}

// Also called when nothing is playing, for instance each time the screen disappears. Clearing the
// path makes playerArea and keepPlayerWithRow idle until the next playVideo.
void FollowingFeedViewController::releasePlayer()
{
    playerHost_->releasePlayer();
    playingPath_.reset();
}
