#include "feeds/FollowingFeedViewController.h"

#include "core/accounts/LoginViewController.h"
#include "core/net/Envelope.h"
#include "core/net/HomeFeedCommands.h"
#include "core/net/VideoCommands.h"
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/Look.h"
#include "core/ui/RowHeights.h"
#include "feeds/FeedLikeAction.h"
#include "feeds/FeedSharePresenter.h"
#include "feeds/FollowingFeedCell.h"
#include "feeds/HomeViewController.h"
#include "feeds/WaterfallOpener.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "playback/DetailPlayerHost.h"
#include "playback/PlaybackRoutes.h"
#include "playback/QuestionTableViewCell.h"
#include "playback/VideoDetailNoDataView.h"

#include <QPointer>
#include <QPushButton>

const QString FollowingFeedViewController::noQuestionText = QStringLiteral("对应的vu详情不存在");

namespace {
int screenWidth()
{
    return DeviceProfile::screenSize().width();
}
}

// Measured while the reply is read, on the pool, so a row's height is never measured again.
void FollowingFeedViewController::measureItem(VideoListModel& item)
{
    const int w = screenWidth();
    item.cellHeight = item.kind() == VideoListModel::Kind::Video
        ? float(FollowingFeedCell::descriptionHeight(item.video_note.text(), w))
        : float(RowHeights::questionTextHeight(item.question_text.text(), w, false) + RowHeights::questionRowBase);
}

FollowingFeedViewController::FollowingFeedViewController(QWidget* parent)
    : ViewController(parent),
      pages_(
          new PagedList<Items::value_type>(this, [](int pageIndex, const PagedList<Items::value_type>::Reply& reply) {
              HomeFeedCommands::followingPage(pageIndex, measureItem, reply.context(), reply.done(), reply.failed());
          }))
{
    watchPages();
    setObjectName("focusOnVC");
}

FollowingFeedViewController::~FollowingFeedViewController() = default;

void FollowingFeedViewController::viewDidLoad()
{
    observeNotifications();
    const QSize screen = DeviceProfile::screenSize();
    shareView_.reset(new VideoSharePanelView(QRect(QPoint(0, 0), screen)));
    shareView_->hide();
    playerHost_ = new DetailPlayerHost([this]() { return playerArea(); }, this);
    buildTable();
    noData_ = new VideoDetailNoDataView(QRect(0, 0, screen.width(), screen.height() - 64), QRect(0, 0, 127, 92),
                                        QStringLiteral("无关注"), view());
    Look::setFill(noData_, Qt::white);
    noData_->hide();
}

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
    table_->registerClass<FollowingFeedCell>(FollowingFeedCell::reuseIdentifier);
    table_->registerClass<QuestionTableViewCell>(QuestionTableViewCell::reuseIdentifier);
    table_->setDataSource(this);
    auto* header = new RefreshHeader([this]() { load(true); });
    SharedHelpers::setRefreshFrames(header);
    table_->setRefreshHeader(header);
    table_->setRefreshFooter(new RefreshFooter([this]() { load(false); }));
    connect(table_, &ScrollView::scrolled, this, [this]() { keepPlayerWithRow(); });
}

void FollowingFeedViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    playerHost_->observePlayer();
    if (TabBarController* tabs = tabBarController())
        tabs->setTabBarHidden(false);
}

void FollowingFeedViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    endRefreshing();
}

void FollowingFeedViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    releasePlayer();
}

void FollowingFeedViewController::refreshCurrentPage()
{
    loadViewIfNeeded();
    SharedHelpers::setRefreshFrames(table_->refreshHeader());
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
    if (Envelope::sessionToken().isEmpty()) {
        endRefreshing();
        table_->refreshFooter()->hide();
        clearList();
        return;
    }
    table_->refreshFooter()->show();
    if (firstPage)
        pages_->reloadFirstPage();
    else
        pages_->loadNextPage();
}

void FollowingFeedViewController::pageTaken(int pageIndex)
{
    noData_->setVisible(items().isEmpty() && pageIndex == 0);
    noData_->raise();
    reloadTable();
    endRefreshing();
}

void FollowingFeedViewController::pageFailed(int pageIndex, const CommandFailure& failure)
{
    // An unreadable page is said once for the whole app; the list keeps what it had.
    if (failure.refused()) {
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

void FollowingFeedViewController::reloadTable()
{
    table_->reloadData();
    // A player whose row went with the reload has nothing to stay with.
    if (playingPath_ && playingPath_->section >= items().size())
        releasePlayer();
}

void FollowingFeedViewController::clearList()
{
    pages_->clear();
    reloadTable();
}

std::shared_ptr<VideoListModel> FollowingFeedViewController::itemAt(int section) const
{
    return section >= 0 && section < items().size() ? items()[section] : nullptr;
}

// ---- Table

int FollowingFeedViewController::numberOfSections(TableView&)
{
    return int(items().size());
}

int FollowingFeedViewController::numberOfRows(TableView&, int)
{
    return 1;
}

TableViewCell* FollowingFeedViewController::cellForRow(TableView& table, const IndexPath& path)
{
    const auto item = itemAt(path.section);
    if (item && item->kind() == VideoListModel::Kind::Video) {
        auto* cell = static_cast<FollowingFeedCell*>(table.dequeueReusableCell(FollowingFeedCell::reuseIdentifier));
        cell->setDelegate(this);
        cell->setItem(path, *item, QStringLiteral("commentState"));
        return cell;
    }
    auto* cell = static_cast<QuestionTableViewCell*>(table.dequeueReusableCell(QuestionTableViewCell::reuseIdentifier));
    cell->setDelegate(this);
    if (item)
        cell->setItem(*item, path);
    return cell;
}

qreal FollowingFeedViewController::heightForRow(TableView&, const IndexPath& path)
{
    const auto item = itemAt(path.section);
    if (!item)
        return 0;
    return item->kind() == VideoListModel::Kind::Video ? FollowingFeedCell::rowHeight(item->cellHeight, screenWidth())
                                                       : item->cellHeight;
}

qreal FollowingFeedViewController::heightForHeader(TableView&, int section)
{
    return section == 0 ? 10 : 5;
}

qreal FollowingFeedViewController::heightForFooter(TableView&, int)
{
    return 5;
}

void FollowingFeedViewController::didSelectRow(TableView&, const IndexPath& path)
{
    payOrOpenQuestion(path);
}

// ---- Row actions

void FollowingFeedViewController::payOrOpenQuestion(const IndexPath& path)
{
    const auto item = itemAt(path.section);
    if (!item || item->element_type.text() != QLatin1String("3"))
        return;
    if (item->question_id.text().isEmpty()) {
        AlertCenter::shared().show({QString(), noQuestionText, {QStringLiteral("确定")}, 0, {}});
        return;
    }
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(Router::open(ShellRoutes::questionDetail, item->question_id.text()), true);
}

void FollowingFeedViewController::enterHomePage(const QString& userId)
{
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(Router::open(PlaybackRoutes::personHome, userId, nullptr), true);
}

void FollowingFeedViewController::enterToPerson(const IndexPath& path, const QString& state)
{
    const auto item = itemAt(path.section);
    if (!item)
        return;
    if (state == QLatin1String("0"))
        return enterHomePage(item->user_id.text());
    WaterfallOpener::openItem(this, item, true, this);
}

void FollowingFeedViewController::shareVideo(const IndexPath& path)
{
    const auto item = itemAt(path.section);
    if (!item)
        return;
    const bool own = Session::shared().isCurrentUser(item->user_id.text());
    FeedSharePresenter::present(shareView_.get(), own, item, path);
}

void FollowingFeedViewController::like(const IndexPath& path, QPushButton* likeButton)
{
    const auto item = itemAt(path.section);
    if (!item)
        return;
    likeButton->setEnabled(false);
    FeedLikeAction::send(item, likeButton, this, [this]() { reloadTable(); });
}

// ---- The inline player

QWidget* FollowingFeedViewController::playerArea() const
{
    if (!playingPath_)
        return nullptr;
    auto* cell = qobject_cast<FollowingFeedCell*>(table_->cellForRow(*playingPath_));
    return cell ? cell->videoView() : nullptr;
}

void FollowingFeedViewController::playVideo(const IndexPath& path)
{
    const auto item = itemAt(path.section);
    if (!item || item->kind() != VideoListModel::Kind::Video)
        return;
    playingPath_ = IndexPath(path.section, 0);
    playerHost_->play(item->playAddress());
    VideoCommands::addPlayCount(
        item->video_id.text(), this, []() {}, [](const CommandFailure&) {});
}

void FollowingFeedViewController::keepPlayerWithRow()
{
    InlinePlayerView* player = playerHost_->player();
    if (!player || !player->parentWidget() || !playingPath_)
        return;
    if (playingPath_->section >= table_->numberOfSections())
        return releasePlayer();
    const qreal top = table_->rectForRowInParent(*playingPath_).top();
    const qreal videoHeight = screenWidth();
    if (top - 64 < -videoHeight || top > view()->height())
        return releasePlayer();
    // A row out of the table's view has lent its widget to another row: the player waits hidden.
    QWidget* area = playerArea();
    player->setVisible(area != nullptr);
    if (area && player->parentWidget() != area)
        player->returnTo(area);
}

void FollowingFeedViewController::releasePlayer()
{
    playerHost_->releasePlayer();
    playingPath_.reset();
}
