#include "playback/VideoDetailViewController.h"

#include "core/accounts/LoginViewController.h"
#include "core/model/RecordValue.h"
#include "core/model/VideoListModel.h"
#include "core/net/CommentCommands.h"
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/PageLoadingView.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "playback/AnchoredBubble.h"
#include "playback/CommentHintGate.h"
#include "playback/CommentInputBar.h"
#include "playback/CommentTypePopupView.h"
#include "playback/DetailKeyboardSlide.h"
#include "playback/DetailPlayerHost.h"
#include "playback/GiftCardOverlay.h"
#include "playback/PlaybackLook.h"
#include "playback/PlaybackRoutes.h"
#include "playback/TypedComment.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoCommentTableViewCell.h"
#include "playback/VideoDetailHeaderView.h"
#include "playback/VideoDetailNoDataView.h"
#include "playback/VideoDetailTableViewCell.h"
#include "playback/VideoInfoLoader.h"
#include "playback/VideoRecordActions.h"
#include "playback/VideoSharePanelView.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QString pageName = QStringLiteral("视频详情");
constexpr qint64 replyPromptDelayMs = 500;

}

VideoDetailViewController::VideoDetailViewController(std::shared_ptr<VideoListModel> model, QWidget* parent)
    : BaseViewController(parent), model_(std::move(model)), videoInfo_(new VideoInfoLoader(this)),
      comments_(new VideoCommentLists([this]() { return this->model()->video_id.text(); }, this)),
      commentBar_(new CommentInputBar(this)), giftCards_(new GiftCardOverlay(this)),
      playerHost_(new DetailPlayerHost(
          [this]() -> QWidget* {
              VideoDetailTableViewCell* cell = infoCell();
              return cell ? cell->videoView() : nullptr;
          },
          this)),
      recordActions_(new VideoRecordActions(this)), keyboardSlide_(new DetailKeyboardSlide(this, commentBar_)),
      commentHint_(new AnchoredBubble(this))
{
    connectParts();
}

VideoDetailViewController::~VideoDetailViewController()
{
    playerHost_->stopObserving();
    playerHost_->releasePlayer();
    giftCards_->close();
    delete shareView_;
    delete commentView_;
}

void VideoDetailViewController::connectParts()
{
    connect(videoInfo_, &VideoInfoLoader::loaded, this, &VideoDetailViewController::videoInfoLoaded);
    connect(videoInfo_, &VideoInfoLoader::unavailable, this, &VideoDetailViewController::showUnavailable);
    // No comments follow a video that cannot be shown: nothing else would take the overlay away.
    const auto dismissLoading = []() { PageLoadingView::instance()->dismiss(); };
    connect(videoInfo_, &VideoInfoLoader::unavailable, this, dismissLoading);
    connect(videoInfo_, &VideoInfoLoader::failed, this, dismissLoading);
    connect(videoInfo_, &VideoInfoLoader::failed, this, [this]() {
        if (footer_)
            footer_->endRefreshing();
    });
    connect(comments_, &VideoCommentLists::requestEnded, this, []() { PageLoadingView::instance()->dismiss(); });
    connect(comments_, &VideoCommentLists::pageTaken, this, &VideoDetailViewController::commentPageTaken);
    connect(comments_, &VideoCommentLists::pageFailed, this, [this]() { footer_->endRefreshing(); });
    connect(comments_, &VideoCommentLists::rowsRestored, this, [this]() { tableView_->reloadData(); });
    connect(comments_, &VideoCommentLists::commentCountLearned, this,
            [this](const QString& count) { model()->comment_count = count; });
    connect(comments_, &VideoCommentLists::noMorePages, this, [this]() { footer_->endRefreshingWithNoMoreData(); });
    commentBar_->setLoginGate([this]() { return requireLogin(); });
    connect(commentBar_, &CommentInputBar::sendRequested, this, &VideoDetailViewController::sendComment);
    connect(commentBar_, &CommentInputBar::mentionRequested, this, &VideoDetailViewController::pushFriendPicker);
    connect(giftCards_, &GiftCardOverlay::giftAccepted, this, &VideoDetailViewController::loadVideoInfo);
    connect(playerHost_, &DetailPlayerHost::returnedIntoRow, this, [this]() { tableView_->reloadData(); });
    connect(recordActions_, &VideoRecordActions::recordChanged, this, [this]() { tableView_->reloadData(); });
}

std::shared_ptr<VideoListModel> VideoDetailViewController::model()
{
    if (!model_)
        model_ = std::make_shared<VideoListModel>();
    return model_;
}

void VideoDetailViewController::setIsCommentOnVideo(const QString& mode)
{
    commentBar_->setIsCommentOnVideo(mode);
}

CommentInfoModel& VideoDetailViewController::commentModel()
{
    return commentBar_->commentModel();
}

VideoDetailTableViewCell* VideoDetailViewController::infoCell() const
{
    return tableView_ ? qobject_cast<VideoDetailTableViewCell*>(tableView_->cellForRow(IndexPath::forRow(0))) : nullptr;
}

void VideoDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(pageName);
    shareView_ = new VideoSharePanelView(QRect(QPoint(0, 0), DeviceProfile::screenSize()));
    shareView_->setDelegate(this);
    shareView_->hide();
    buildShareButton();
    buildTable();
    PageLoadingView::instance()->showOver(view());
    commentBar_->raiseInHost();
}

void VideoDetailViewController::buildShareButton()
{
    auto* share = new QPushButton;
    share->setObjectName("rightBtn");
    share->setFixedSize(25, 20);
    share->setFlat(true);
    share->setIcon(ImageAssets::svg("1.5vgengduo.svg", QSize(25, 20)));
    share->setIconSize(QSize(25, 20));
    share->setStyleSheet("QPushButton{border:none;background:transparent;}");
    connect(share, &QPushButton::clicked, this, &VideoDetailViewController::rightBtnClick);
    navigationItem()->setRightView(share);
}

void VideoDetailViewController::buildTable()
{
    const QSize size = DeviceProfile::screenSize();
    tableView_ = new TableView(TableView::Style::Grouped, view());
    commentHintGate_ = new CommentHintGate(
        commentHint_, tableView_, [this]() { return detailHeaderView_.data(); }, this);
    tableView_->setObjectName("tableView");
    tableView_->setGeometry(0, 64, size.width(), size.height() - 64 - CommentInputBar::barHeight);
    tableView_->setDataSource(this);
    tableView_->setSeparatorColor(Look::hairline);
    tableView_->registerClass<VideoDetailTableViewCell>(VideoDetailTableViewCell::reuseIdentifier);
    tableView_->registerClass<VideoCommentTableViewCell>(VideoCommentTableViewCell::reuseIdentifier);
    // Until the video itself has loaded, the footer's tap asks for it again: no comments yet.
    footer_ = new RefreshFooter([this]() { videoIsOk_ ? comments_->loadNextPage() : loadVideoInfo(); });
    tableView_->setRefreshFooter(footer_);
    connect(tableView_, &ScrollView::scrolled, this, [this](QPointF offset) {
        if (offset.y() < 0)
            tableView_->setContentOffset(QPointF(0, 0));
        commentHintGate_->check();
    });
}

void VideoDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (auto* nav = navigationController())
        nav->setNavigationBarHidden(false);
    Analytics::shared().beginLogPageView(pageName);
    playerHost_->observePlayer();
    videoIsOk_ = false;
    loadVideoInfo();
    NotificationCenter::defaultCenter().addObserver(this, "commentAnimation", [this](const Notification& note) {
        // The info row posts while the table is being drawn: the header is placed after it.
        const QString type = note.object.toString();
        Dispatch::after(0, this, [this, type]() { showCommentHint(type); });
    });
    keyboardSlide_->startWatching();
}

void VideoDetailViewController::viewDidDisappear(bool animated)
{
    BaseViewController::viewDidDisappear(animated);
    Analytics::shared().endLogPageView(pageName);
    keyboardSlide_->stopWatching();
    NotificationCenter::defaultCenter().removeObserver(this, "commentAnimation");
    playerHost_->stopObserving();
    playerHost_->releasePlayer();
    giftCards_->close();
}

bool VideoDetailViewController::requireLogin()
{
    if (Session::isSignedIn())
        return true;
    LoginViewController::presentFrom(this);
    return false;
}

// ---- Video info

void VideoDetailViewController::loadVideoInfo()
{
    videoInfo_->load(model());
}

void VideoDetailViewController::videoInfoLoaded()
{
    videoIsOk_ = true;
    // Every reload starts at the first page: asking for the page reached by paging again would
    // append it a second time.
    comments_->reloadFirstPage();
}

void VideoDetailViewController::showUnavailable(const QString& videoState)
{
    delete noDataView_;
    noDataView_ = new VideoDetailNoDataView(QRect(QPoint(0, 0), DeviceProfile::screenSize()), videoState, view());
    PlaybackLook::setBackground(noDataView_, Look::hairline);
    noDataView_->show();
    noDataView_->raise();
}

// ---- Table

int VideoDetailViewController::numberOfSections(TableView&)
{
    return 2;
}

int VideoDetailViewController::numberOfRows(TableView&, int section)
{
    return section == 0 ? 1 : int(comments_->currentComments().size());
}

qreal VideoDetailViewController::heightForRow(TableView&, const IndexPath& path)
{
    if (path.section == 0)
        return VideoDetailTableViewCell::rowHeight(videoInfo_->noteStr(), !model()->senAndReArray.isEmpty());
    const QList<CommentInfoModel>& list = comments_->currentComments();
    return path.row < list.size() ? list[path.row].cellHeight + 50 : 0;
}

qreal VideoDetailViewController::heightForHeader(TableView&, int section)
{
    return section == 0 ? 0.01 : VideoDetailHeaderView::headerHeight;
}

qreal VideoDetailViewController::heightForFooter(TableView&, int)
{
    return 0.01;
}

TableViewCell* VideoDetailViewController::cellForRow(TableView& table, const IndexPath& path)
{
    const QList<CommentInfoModel>& comments = comments_->currentComments();
    if (videoIsOk_ && path.section == 1 && path.row < comments.size()) {
        auto* row = static_cast<VideoCommentTableViewCell*>(
            table.dequeueReusableCell(VideoCommentTableViewCell::reuseIdentifier));
        row->setBackgroundColor(Look::pageGrey);
        row->setSelectionStyle(TableViewCell::SelectionStyle::None);
        const bool star = comments_->commentType() == VideoCommentLists::StarComments;
        row->setValueForCell(comments[path.row], star ? "topVip" : "topNomarl", path);
        row->setDelegate(this);
        return row;
    }
    auto* cell =
        static_cast<VideoDetailTableViewCell*>(table.dequeueReusableCell(VideoDetailTableViewCell::reuseIdentifier));
    if (!videoIsOk_ || path.section != 0)
        return cell;
    cell->setValueForCell(*model(), videoInfo_->noteStr());
    cell->setDelegate(this);
    LoadingButton* follow = cell->likeBtn();
    follow->disconnect(this);
    connect(follow, &QPushButton::clicked, this, [this, follow]() { likeBtnClick(follow); });
    playerHost_->raiseOverVideoArea();
    return cell;
}

void VideoDetailViewController::didSelectRow(TableView&, const IndexPath& path)
{
    if (path.section != 1 || path.row >= comments_->currentComments().size())
        return;
    if (!requireLogin())
        return;
    commentBar_->replyTo(comments_->currentComments()[path.row]);
}

// ---- Playback, follow, like, home pages

void VideoDetailViewController::playerVideo()
{
    const QString address = DetailPlayerHost::playAddress(model()->hls_uri.text(), videoInfo_->videoUri());
    if (playerHost_->play(DetailPlayerHost::networkOnly(address)))
        recordActions_->countPlay(model());
}

void VideoDetailViewController::likeBtnClick(LoadingButton* button)
{
    if (!requireLogin() || videoInfo_->videoId().isEmpty())
        return;
    recordActions_->follow(model(), button);
}

void VideoDetailViewController::btnClickWithTag(QAbstractButton* button)
{
    if (!requireLogin())
        return;
    const int tag = button->property("tag").toInt();
    if (tag == 1002) {
        Analytics::shared().event(QStringLiteral("视频详情送礼物"));
        giftCards_->openSendGiftCard(hostWindow(), videoInfo_->videoId(), videoInfo_->uploadUserId());
    } else if (tag == 1000) {
        Analytics::shared().event(QStringLiteral("视频详情点赞"));
        recordActions_->like(model(), button);
    } else {
        Analytics::shared().event(QStringLiteral("视频详情收到的礼物"));
        giftCards_->openGiftSendersCard(hostWindow(), videoInfo_->videoId());
    }
}

void VideoDetailViewController::pushPerson(const QString& userId, PersonHomePageViewControllerDelegate* delegate)
{
    if (auto* nav = navigationController())
        nav->pushViewController(Router::open(PlaybackRoutes::personHome, userId, delegate), true);
}

void VideoDetailViewController::enterToPerson()
{
    if (!requireLogin() || videoInfo_->videoId().isEmpty() || model()->upload_user_id.isEmpty())
        return;
    pushPerson(model()->upload_user_id.text(), this);
}

void VideoDetailViewController::enterPerson(const QString& userId)
{
    if (!requireLogin() || userId.isEmpty())
        return;
    pushPerson(userId, nullptr);
}

void VideoDetailViewController::followStateChanged(const QString& state)
{
    model()->attention_state = state;
    tableView_->reloadData();
}

// ---- Share and delete

void VideoDetailViewController::rightBtnClick()
{
    Analytics::shared().event(QStringLiteral("视频详情分享"));
    if (QWidget* focused = view()->focusWidget())
        focused->clearFocus();
    if (!requireLogin() || videoInfo_->videoUri().isEmpty())
        return;
    const bool own = model()->upload_user_id.text() == Session::instance().sessionModel().user_id.text();
    shareView_->fill(own ? "YES" : "NO", model());
    if (Window* window = hostWindow())
        window->addOverlay(shareView_);
    shareView_->show();
    shareView_->raise();
}

void VideoDetailViewController::removeVideo(const std::optional<IndexPath>&)
{
    if (auto* delegate = delegate_.get())
        delegate->reloadFirstPage();
    backBtnOfImage();
}

void VideoDetailViewController::backBtnOfImage()
{
    if (auto* nav = navigationController())
        nav->popViewController(true);
}

// ---- Comments

void VideoDetailViewController::commentPageTaken()
{
    tableView_->reloadData();
    footer_->endRefreshing();
    Dispatch::after(replyPromptDelayMs, this, [this]() { commentBar_->thePopUpKeyboard(); });
}

QWidget* VideoDetailViewController::viewForHeader(TableView&, int section)
{
    if (section != 1)
        return nullptr;
    auto* header = new VideoDetailHeaderView(comments_->commentHeaderText(), commentView_ && commentView_->isVisible());
    commentNumberLabel_ = header->commentNumberLabel();
    detailHeaderView_ = header;
    connect(header->commentBtn(), &QPushButton::clicked, this, &VideoDetailViewController::commentTypeChanged);
    return header;
}

// Once per installation, when the info row's hints are done and there are comments: the star
// comments are behind the header's arrow.
void VideoDetailViewController::showCommentHint(const QString& type)
{
    // The header need not exist yet: below the fold the list has not made it.
    if (type != QLatin1String("topOne") || RecordValue(comments_->totalCommentNumber()).integerValue() <= 0)
        return;
    commentHintGate_->arm(DeviceProfile::screenSize().width());
}

void VideoDetailViewController::commentTypeChanged()
{
    Analytics::shared().event(QStringLiteral("视频详情平路下拉按钮"));
    if (!commentView_) {
        commentView_ = new CommentTypePopupView(QRect(QPoint(0, 0), DeviceProfile::screenSize()));
        commentView_->setDelegate(this);
    }
    if (Window* window = hostWindow())
        window->addOverlay(commentView_);
    commentView_->show();
    commentView_->raise();
}

void VideoDetailViewController::closeCommentTypePopup()
{
    if (commentView_) {
        commentView_->hide();
        commentView_->setParent(nullptr);
    }
}

void VideoDetailViewController::commentTypeChosen(bool vip)
{
    comments_->showType(vip ? VideoCommentLists::StarComments : VideoCommentLists::AllComments);
    closeCommentTypePopup();
}

void VideoDetailViewController::sendComment(const TypedComment& typed)
{
    if (videoInfo_->videoId().isEmpty())
        return;
    CommentCommands::sendComment(
        videoInfo_->commentDraft(typed), this, [this]() { commentAnswered(true); },
        [this](const CommandFailure& failure) {
            // Only an answer from the server frees the bar; a lost request leaves it as it is.
            if (!failure.refused())
                return;
            SharedHelpers::showMessage(failure.text);
            commentAnswered(false);
        });
}

void VideoDetailViewController::commentAnswered(bool accepted)
{
    commentBar_->sendAnswered(accepted);
    if (accepted)
        comments_->reloadFirstPage();
}

void VideoDetailViewController::pushFriendPicker()
{
    if (auto* nav = navigationController())
        nav->pushViewController(Router::open(PlaybackRoutes::friendPicker, FriendPickerSettings{commentBar_, {}, {}}),
                                true);
}

bool VideoDetailViewController::canEditRow(const IndexPath& path) const
{
    return path.section == 1 && comments_->canDelete(path.row);
}

void VideoDetailViewController::commitDeleteRow(const IndexPath& path)
{
    if (!canEditRow(path))
        return;
    comments_->deleteComment(path.row);
    tableView_->reloadData();
}

bool VideoDetailViewController::canDeleteRow(TableView&, const IndexPath& path)
{
    return canEditRow(path);
}

void VideoDetailViewController::commitDeleteRow(TableView&, const IndexPath& path)
{
    commitDeleteRow(path);
}
