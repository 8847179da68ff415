#include "people/PersonHomePageViewController.h"

#include "core/net/FollowCommands.h"
#include "core/net/LikeCommands.h"
#include "core/net/VideoCommands.h"
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/Look.h"
#include "core/ui/PageLoadingView.h"
#include "core/ui/RowHeights.h"
#include "helpers/SharedHelpers.h"
#include "people/FollowToggle.h"
#include "people/PersonFollowTableViewCell.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonPageVideoTableViewCell.h"
#include "people/PersonPlaceholderCell.h"
#include "people/ProfileEditorViewController.h"
#include "people/SegmentControllerView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "playback/DetailPlayerHost.h"
#include "playback/TopicPersonQuestionSharePanelView.h"
#include "playback/VideoDetailOpener.h"
#include "playback/VideoSharePanelView.h"
#include "qa/QuestionTableViewCell.h"

#include <QPushButton>

namespace {
const QString pageName = QStringLiteral("个人主页");
const QString fansCell = QStringLiteral("homepagefanscell");

struct Placeholder {
    const char* identifier;
    const char* label;
    const char* own;
    const char* other;
};

// The empty list's row, by home type.
const Placeholder& placeholderFor(int homeType)
{
    static const Placeholder rows[] = {
        {"VideoTempTableViewCell", "fansLabel", "快来发布你的第一个视频吧!", "这里空空的,什么也没有..."},
        {"TempTableViewCell", "fansLabel", "还没有人关注你T_T", "Ta还没有粉丝，要成为Ta的第一个粉丝吗?"},
        {"FoucTempTableViewCell", "focuLabel", "你还没有关注别人，快去发现有趣的人吧!",
         "Ta还没有关注的人,看起来很高冷的样子..."},
        {"QuestionTempTableViewCell", "tempLabel", "你还没有提问和围观任何问题哦", "Ta还没有提问和围观任何问题哦"},
    };
    return rows[qBound(0, homeType, 3)];
}

// The segment strip's item of a home type: 视频, vu, 粉丝, 关注.
int segmentOf(int homeType)
{
    static const int items[] = {0, 2, 3, 1};
    return items[qBound(0, homeType, 3)];
}
}

PersonHomePageViewController::PersonHomePageViewController(const QString& userId)
    : homePageUserId_(userId), person_(std::make_shared<UserInfoModel>()),
      currentLogin_(std::make_shared<UserInfoModel>())
{
    setObjectName("PersonHomePageViewController");
}

PersonHomePageViewController::~PersonHomePageViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // The share panel is the page's, wherever it was shown (or never was): it goes with the page.
    delete shareView_;
}

bool PersonHomePageViewController::isOwnPage() const
{
    const QString self = Session::instance().sessionModel().user_id.text();
    return !self.isEmpty() && person_->user_id.text() == self;
}

void PersonHomePageViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(pageName);
    Session& session = Session::instance();
    currentLogin_->user_name = session.displayProfile().userName.text();
    currentLogin_->portrait_uri = session.displayProfile().iconStr.text();
    currentLogin_->user_type = session.sessionModel().user_type.text();
    currentLogin_->user_id = session.sessionModel().user_id.text();
    shareView_ = new VideoSharePanelView(QRect(QPoint(), DeviceProfile::screenSize()));
    shareView_->setDelegate(this);
    auto* share = new QPushButton;
    share->setObjectName("shareButton");
    share->setFlat(true);
    share->setGeometry(0, 0, 25, 20);
    share->setIcon(ImageAssets::svg("1.5vgengduo.svg", {25, 20}));
    connect(share, &QPushButton::clicked, this, &PersonHomePageViewController::sharePerson);
    navigationItem()->setRightView(share);
    player_ = new DetailPlayerHost(
        [this]() -> QWidget* {
            auto* cell =
                playingPath_ ? qobject_cast<PersonPageVideoTableViewCell*>(table_->cellForRow(*playingPath_)) : nullptr;
            return cell ? cell->videoView() : nullptr;
        },
        this);
    buildTable();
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
    table_->setDataSource(this);
    table_->registerCell(PersonPageVideoTableViewCell::reuseIdentifier, [this]() {
        auto* cell = new PersonPageVideoTableViewCell;
        connect(cell, &PersonPageVideoTableViewCell::playTapped, this, &PersonHomePageViewController::playVideo);
        connect(cell, &PersonPageVideoTableViewCell::toolTapped, this, &PersonHomePageViewController::videoToolTapped);
        return cell;
    });
    table_->registerClass<PersonFollowTableViewCell>(fansCell);
    table_->registerClass<QuestionTableViewCell>(QuestionTableViewCell::reuseIdentifier);
    for (int type = Videos; type <= Answers; ++type) {
        const Placeholder& row = placeholderFor(type);
        const QColor background = type == Fans ? QColor(Qt::white) : Look::pageGrey;
        table_->registerCell(row.identifier, [row, background]() {
            return new PersonPlaceholderCell(row.identifier, row.label, background);
        });
    }
    header_ = new PersonHomePageHeaderView;
    connect(header_->segmentView(), &SegmentControllerView::itemSelected, this,
            &PersonHomePageViewController::segmentChosen);
    connect(header_, &PersonHomePageHeaderView::buttonTapped, this, &PersonHomePageViewController::headerButtonTapped);
    person_->homeType = homeType_;
    header_->fill(*person_);
    table_->setTableHeaderView(header_);
    auto* refresh = new RefreshHeader([this]() { reloadShownList(); });
    SharedHelpers::setRefreshFrames(refresh);
    table_->setRefreshHeader(refresh);
    table_->setRefreshFooter(new RefreshFooter([this]() { loadMoreOfShownList(); }));
    connect(table_, &TableView::scrolled, this, &PersonHomePageViewController::followPlayingRow);
    table_->show();
    redraw();
}

void PersonHomePageViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    Analytics::shared().beginLogPageView(pageName);
    player_->stopObserving();
    player_->observePlayer();
    if (Session::isSignedIn())
        requestUserInfo();
}

void PersonHomePageViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    Analytics::shared().endLogPageView(pageName);
    view()->setFocus();
}

void PersonHomePageViewController::viewDidDisappear(bool animated)
{
    BaseViewController::viewDidDisappear(animated);
    player_->releasePlayer();
    playingPath_.reset();
}

void PersonHomePageViewController::loadAll()
{
    PageLoadingView::instance()->showOver(view());
    loadingOverlayUp_ = true;
    pageIndexes_.fill(0);
    for (int type : {Videos, Fans, Follows, Answers})
        requestList(type);
}

void PersonHomePageViewController::reloadShownList()
{
    pageIndexes_[homeType_] = 0;
    requestList(homeType_);
}

void PersonHomePageViewController::loadMoreOfShownList()
{
    ++pageIndexes_[homeType_];
    requestList(homeType_);
}

void PersonHomePageViewController::requestList(int homeType)
{
    const int page = pageIndexes_.at(homeType);
    auto failed = [this, homeType](const CommandFailure& failure) { listFailed(failure, homeType); };
    switch (homeType) {
    case Videos:
        return PersonCommands::videos(
            homePageUserId_, page, this, [this](const PersonVideos& rows) { takePage(videos_, rows, Videos); }, failed);
    case Answers:
        return PersonCommands::answers(
            homePageUserId_, page, this, [this](const QuestionItems& rows) { takePage(answers_, rows, Answers); },
            failed);
    case Fans:
        return PeopleCommands::fans(
            homePageUserId_, page, this,
            [this](const UserList& rows) {
                SharedHelpers::saveLastReadTime("fans_time");
                takePage(fans_, rows, Fans);
            },
            failed);
    default:
        return PeopleCommands::follows(
            homePageUserId_, page, this, [this](const UserList& rows) { takePage(follows_, rows, Follows); }, failed);
    }
}

template <typename Item>
void PersonHomePageViewController::takePage(QList<Item>& list, const QList<Item>& page, int homeType)
{
    int& index = pageIndexes_[homeType];
    if (index == 0)
        list.clear();
    list.append(page);
    if (homeType != Answers)
        stopLoadingOverlay();
    if (page.isEmpty() && index > 0) {
        --index;
        table_->refreshHeader()->endRefreshing();
        table_->refreshFooter()->endRefreshingWithNoMoreData();
        return;
    }
    redraw();
    endRefreshing();
}

void PersonHomePageViewController::listFailed(const CommandFailure& failure, int homeType)
{
    CommandFailure::showRefusal(failure);
    endRefreshing();
    if (homeType != Answers)
        stopLoadingOverlay();
}

void PersonHomePageViewController::endRefreshing()
{
    table_->refreshHeader()->endRefreshing();
    if (table_->refreshFooter()->isRefreshing())
        table_->refreshFooter()->endRefreshing();
}

void PersonHomePageViewController::stopLoadingOverlay()
{
    if (!std::exchange(loadingOverlayUp_, false))
        return;
    if (PageLoadingView* overlay = PageLoadingView::existing())
        overlay->dismiss();
}

void PersonHomePageViewController::requestUserInfo()
{
    PersonCommands::userInfo(
        homePageUserId_, this,
        [this](const UserInfoModel& record) {
            const int kept = person_->homeType;
            *person_ = record;
            person_->homeType = kept;
            if (person_->isStar())
                Analytics::shared().event(QStringLiteral("个人主页-加V用户"));
            showPerson();
        },
        [this](const CommandFailure&) { showPerson(); });
}

void PersonHomePageViewController::showPerson()
{
    person_->homeType = homeType_;
    header_->fill(*person_);
    // Set again, so that a header that changed its height is laid out anew.
    table_->setTableHeaderView(header_);
    redraw();
}

void PersonHomePageViewController::redraw()
{
    table_->reloadData();
}

int PersonHomePageViewController::shownCount() const
{
    switch (homeType_) {
    case Videos:
        return int(videos_.size());
    case Answers:
        return int(answers_.size());
    case Fans:
        return int(fans_.size());
    default:
        return int(follows_.size());
    }
}

UserList& PersonHomePageViewController::shownPeople()
{
    return homeType_ == Fans ? fans_ : follows_;
}

int PersonHomePageViewController::numberOfSections(TableView& table)
{
    Q_UNUSED(table);
    return homeType_ == Videos ? qMax(1, int(videos_.size())) : 1;
}

int PersonHomePageViewController::numberOfRows(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    if (homeType_ == Videos)
        return 1;
    return qMax(1, shownCount());
}

TableViewCell* PersonHomePageViewController::cellForRow(TableView& table, const IndexPath& path)
{
    if (shownCount() == 0) {
        const Placeholder& row = placeholderFor(homeType_);
        auto* cell = static_cast<PersonPlaceholderCell*>(table.dequeueReusableCell(row.identifier));
        cell->label()->setText(QString::fromUtf8(isOwnPage() ? row.own : row.other));
        cell->setSelectionStyle(homeType_ == Fans ? TableViewCell::SelectionStyle::Default
                                                  : TableViewCell::SelectionStyle::None);
        return cell;
    }
    if (homeType_ == Videos) {
        auto* cell = static_cast<PersonPageVideoTableViewCell*>(
            table.dequeueReusableCell(PersonPageVideoTableViewCell::reuseIdentifier));
        cell->fill(*videos_.at(path.section), path);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        if (playingPath_ && *playingPath_ == path)
            player_->raiseOverVideoArea();
        return cell;
    }
    if (homeType_ == Answers) {
        auto* cell =
            static_cast<QuestionTableViewCell*>(table.dequeueReusableCell(QuestionTableViewCell::reuseIdentifier));
        cell->setQuestion(*answers_.at(path.row), path);
        cell->setDelegate(this);
        return cell;
    }
    auto* cell = static_cast<PersonFollowTableViewCell*>(table.dequeueReusableCell(fansCell));
    cell->setRecord(*shownPeople().at(path.row), path.row);
    cell->setDelegate(this);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

qreal PersonHomePageViewController::heightForRow(TableView& table, const IndexPath& path)
{
    Q_UNUSED(table);
    if (shownCount() == 0)
        return DeviceProfile::screenSize().height() - PersonHomePageHeaderView::initialHeight - 64;
    switch (homeType_) {
    case Videos:
        return PersonPageVideoTableViewCell::heightFor(*videos_.at(path.section));
    case Answers:
        return RowHeights::questionTextHeight(answers_.at(path.row)->question_text.text(),
                                              DeviceProfile::screenSize().width(), true)
            + RowHeights::answerRowBase;
    default:
        return 61;
    }
}

qreal PersonHomePageViewController::heightForHeader(TableView& table, int section)
{
    Q_UNUSED(table);
    return homeType_ == Videos && section > 0 ? 10 : 0.01;
}

qreal PersonHomePageViewController::heightForFooter(TableView& table, int section)
{
    Q_UNUSED(table);
    Q_UNUSED(section);
    return 0.01;
}

void PersonHomePageViewController::didSelectRow(TableView& table, const IndexPath& path)
{
    table.deselectRow(path, true);
    if (shownCount() == 0)
        return;
    if (homeType_ == Videos)
        VideoDetailOpener::push(navigationController(), videos_.at(path.section), this);
    else if (homeType_ == Answers)
        payOrOpenQuestion(path);
    else
        openPerson(shownPeople().at(path.row)->user_id.text(), true);
}

void PersonHomePageViewController::openPerson(const QString& userId, bool asDelegate)
{
    auto* page = new PersonHomePageViewController(userId);
    if (asDelegate) {
        openedUserId_ = userId;
        page->setDelegate(this);
    }
    navigationController()->pushViewController(page, true);
}

void PersonHomePageViewController::segmentChosen(const SegmentModel& item)
{
    static const QHash<QString, QPair<int, QString>> types{{"视频", {Videos, "个人主页-视频"}},
                                                           {"粉丝", {Fans, "个人主页-粉丝"}},
                                                           {"关注", {Follows, "个人主页-关注"}}};
    const auto [type, event] = types.value(item.typeContentStr, {Answers, QStringLiteral("个人主页-vu")});
    table_->refreshFooter()->resetNoMoreData();
    homeType_ = type;
    person_->homeType = type;
    Analytics::shared().event(event);
    redraw();
    if (type != Videos) {
        player_->releasePlayer();
        playingPath_.reset();
    }
}

void PersonHomePageViewController::headerButtonTapped(LoadingButton* button)
{
    if (isOwnPage()) {
        Analytics::shared().event(QStringLiteral("个人主页-编辑"));
        auto* editor = new ProfileEditorViewController;
        editor->setModel(std::make_shared<UserInfoModel>(*person_));
        editor->setStatus(QStringLiteral("NO"));
        navigationController()->pushViewController(editor, true);
        return;
    }
    Analytics::shared().event(QStringLiteral("个人主页-关注"));
    // "+关注" asks to follow, whatever the record's state says besides "true".
    const bool follow = !person_->isFollowed();
    QPointer<LoadingButton> shown(button);
    button->startLoading();
    FollowCommands::setFollowing(
        person_->user_id.text(), follow, this, [this, shown, follow]() { headerFollowDone(shown, follow); },
        [shown](const CommandFailure& failure) {
            if (shown)
                shown->stopLoading(true);
            CommandFailure::showRefusal(failure);
        });
}

void PersonHomePageViewController::headerFollowDone(LoadingButton* button, bool follow)
{
    person_->attention_state = follow ? QStringLiteral("true") : QStringLiteral("false");
    header_->showButtonState(*person_, false);
    changeCount(segmentOf(Fans), follow ? 1 : -1);
    if (follow) {
        fans_.prepend(std::make_shared<UserInfoModel>(*currentLogin_));
        redraw();
    } else {
        pageIndexes_[Fans] = 0;
        requestList(Fans);
    }
    if (button)
        button->stopLoading(false);
    const QVariant discover = property("disCoverIndexPath");
    if (discover.isValid())
        NotificationCenter::defaultCenter().post("disCover", discover);
    if (delegate_)
        delegate_->followStateChanged(person_->attention_state.text());
}

void PersonHomePageViewController::changeCount(int segment, int by)
{
    SegmentControllerView* strip = header_->segmentView();
    if (segment >= strip->items().size())
        return;
    const QString count = QString::number(strip->items().at(segment).numberOfcontent.toLongLong() + by);
    strip->setCount(segment, count);
    static const QList<RecordValue UserInfoModel::*> fields{&UserInfoModel::achievement_video_count,
                                                            &UserInfoModel::question_all_total,
                                                            &UserInfoModel::fans_count,
                                                            &UserInfoModel::attention_count};
    (*person_).*fields.at(segment) = count;
}

void PersonHomePageViewController::followButtonTapped(QPushButton* button)
{
    const int row = button->property("tag").toInt() - PersonFollowTableViewCell::tagBase;
    UserList& people = shownPeople();
    if (row < 0 || row >= people.size())
        return;
    FollowToggle::run(*people.at(row), button, FollowToggle::Feedback::Loading, this,
                      [this](const QString& userId, const QString& state) {
                          if (isOwnPage())
                              changeCount(segmentOf(Follows), state == QStringLiteral("true") ? 1 : -1);
                          FollowToggle::apply(fans_, userId, state);
                          FollowToggle::apply(follows_, userId, state);
                          redraw();
                      });
}

void PersonHomePageViewController::followStateChanged(const QString& state)
{
    if (homeType_ == Fans || homeType_ == Follows)
        FollowToggle::apply(shownPeople(), openedUserId_, state);
    openedUserId_.clear();
    redraw();
}

void PersonHomePageViewController::enterHomePage(const QString& userId)
{
    openPerson(userId, false);
}

void PersonHomePageViewController::payOrOpenQuestion(const IndexPath& path)
{
    if (path.row < 0 || path.row >= answers_.size())
        return;
    const QuestionListModel& answer = *answers_.at(path.row);
    if (answer.observe_state == QStringLiteral("1")) {
        Analytics::shared().event(QStringLiteral("个人主页-vu视频播放"));
        if (answer.question_id.text().isEmpty()) {
            AlertSpec alert;
            alert.message = QStringLiteral("对应的vu详情不存在");
            alert.buttons = QStringList{QStringLiteral("确定")};
            return AlertCenter::shared().show(alert);
        }
    }
    navigationController()->pushViewController(Router::open(ShellRoutes::questionDetail, answer.question_id.text()),
                                               true);
}

void PersonHomePageViewController::sharePerson()
{
    if (person_->user_name.text().isEmpty())
        return;
    view()->setFocus();
    if (!personShareView_)
        personShareView_ = new TopicPersonQuestionSharePanelView(QRect(QPoint(), DeviceProfile::screenSize()));
    personShareView_->fill(QStringLiteral("2"), *person_);
    if (Window* window = Window::current())
        window->addOverlay(personShareView_);
    personShareView_->show();
    personShareView_->raise();
}

void PersonHomePageViewController::videoToolTapped(QPushButton* button, const IndexPath& path)
{
    if (path.section < 0 || path.section >= videos_.size())
        return;
    const std::shared_ptr<VideoListModel>& video = videos_.at(path.section);
    const int tag = button->property("tag").toInt();
    if (tag == PersonPageVideoTableViewCell::Like)
        return likeVideo(button, video);
    if (tag == PersonPageVideoTableViewCell::Comment || tag == PersonPageVideoTableViewCell::Gifts) {
        VideoDetailOpener::push(navigationController(), video, this);
        return;
    }
    const bool own = video->user_id.text() == Session::instance().sessionModel().user_id.text();
    shareView_->fill(own ? QStringLiteral("YES") : QStringLiteral("NO"), video, path);
    shareView_->setParent(navigationController() ? navigationController()->view() : view());
    shareView_->setGeometry(QRect(QPoint(), DeviceProfile::screenSize()));
    shareView_->show();
    shareView_->raise();
}

void PersonHomePageViewController::likeVideo(QPushButton* button, const std::shared_ptr<VideoListModel>& video)
{
    QPointer<QPushButton> shown(button);
    button->setEnabled(false);
    const bool liked = video->praise_state == QStringLiteral("true");
    LikeCommands::setLiked(
        video->video_id.text(), !liked, this,
        [this, shown, video, liked]() {
            video->praise_state = liked ? QStringLiteral("false") : QStringLiteral("true");
            video->praise_count = QString::number(video->praise_count.intValue() + (liked ? -1 : 1));
            if (shown)
                shown->setEnabled(true);
            redraw();
        },
        [shown](const CommandFailure& failure) {
            if (shown)
                shown->setEnabled(true);
            CommandFailure::showRefusal(failure);
        });
}

void PersonHomePageViewController::removeVideo(const std::optional<IndexPath>& indexPath)
{
    if (!indexPath || indexPath->section < 0 || indexPath->section >= videos_.size())
        return;
    videos_.removeAt(indexPath->section);
    if (playingPath_ && playingPath_->section == indexPath->section) {
        player_->releasePlayer();
        playingPath_.reset();
    }
    redraw();
    changeCount(segmentOf(Videos), -1);
}

void PersonHomePageViewController::reloadFirstPage()
{
    pageIndexes_[Videos] = 0;
    requestList(Videos);
}

void PersonHomePageViewController::playVideo(const IndexPath& path)
{
    if (path.section < 0 || path.section >= videos_.size())
        return;
    const VideoListModel& video = *videos_.at(path.section);
    const QString address = video.playAddress();
    if (address.isEmpty())
        return SharedHelpers::showMessage(QStringLiteral("暂没有此资源"));
    playingPath_ = path;
    if (!player_->play(address))
        return;
    if (player_->player()->videoUrl() != address)
        player_->player()->setVideoUrl(address);
    VideoCommands::addPlayCount(video.video_id.text(), this, {}, {});
}

void PersonHomePageViewController::followPlayingRow()
{
    InlinePlayerView* player = player_->player();
    if (!player || !player->parentWidget() || !playingPath_)
        return;
    auto* cell = qobject_cast<PersonPageVideoTableViewCell*>(table_->cellForRow(*playingPath_));
    const qreal areaHeight = cell ? cell->videoView()->height() : 0;
    const qreal top = table_->rectForRow(*playingPath_).top() - table_->contentOffset().y() + table_->y();
    if (!cell || top - 64 < -areaHeight || top > view()->height()) {
        Dispatch::main(this, [this]() {
            player_->releasePlayer();
            playingPath_.reset();
        });
        return;
    }
    if (player->screenType() == InlinePlayerView::Embedded && player->parentWidget() != cell->videoView())
        player->returnTo(cell->videoView());
}
