/*
 * Runs the detail screen as a chain of requests: each appearance asks for the video info, its
 * arrival starts the comment list at page one, and each page taken redraws the table and ends the
 * footer's refresh. connectParts() wires that chain in the constructor, while the table and footer
 * are made later, in viewDidLoad(). The loader and the comment list work from one record, handed
 * out by model(), and videoIsOk_ decides whether the footer pages comments or asks for the video
 * again. An accepted comment restarts the comment list, an accepted gift the whole chain.
 */
#include "playback/VideoDetailViewController.h"

#include "core/accounts/LoginViewController.h"
#include "core/model/VideoListModel.h"
#include "core/net/CommentCommands.h"
#include "core/session/Session.h"
#include "core/shell/Router.h"
#include "core/ui/LoadingOverlays.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Dispatch.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "playback/AnchoredBubble.h"
#include "playback/CommentInputBar.h"
#include "playback/CommentTypeChooser.h"
#include "playback/DetailCommentHint.h"
#include "playback/DetailKeyboardSlide.h"
#include "playback/DetailPlayerHost.h"
#include "playback/GiftCardOverlay.h"
#include "playback/PlaybackLook.h"
#include "playback/TypedComment.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoDetailInfoActions.h"
#include "playback/VideoDetailNoDataView.h"
#include "playback/VideoDetailSharing.h"
#include "playback/VideoDetailTableSource.h"
#include "playback/VideoDetailTableViewCell.h"
#include "playback/VideoInfoLoader.h"
#include "shared/SharedRoutes.h"

namespace {
const QString pageName = QStringLiteral("视频详情");
constexpr qint64 replyPromptDelayMs = 500;

}

// Members are initialised in the order the header declares them, not the order written here, and
// parts handed another part depend on it: comments_ before commentTypes_ and commentHint_,
// commentBar_ before keyboardSlide_, infoActions_ before rows_. The video id is read through
// this->model() each time the lambda runs, because the plain name is the constructor's parameter,
// already moved from, and setModel() may have put in another record.
VideoDetailViewController::VideoDetailViewController(std::shared_ptr<VideoListModel> model, QWidget* parent)
    : BaseViewController(parent), model_(std::move(model)), videoInfo_(new VideoInfoLoader(this)),
      comments_(new VideoCommentLists([this]() { return this->model()->video_id.text(); }, this)),
      commentBar_(new CommentInputBar(this)), giftCards_(new GiftCardOverlay(this)),
      playerHost_(new DetailPlayerHost(
          [this]() -> QWidget* {
              // Looked up at every call rather than kept, since the row may not exist yet; the
              // host then gets null.
              VideoDetailTableViewCell* cell = infoCell();
              return cell ? cell->videoView() : nullptr;
          },
          this)),
      keyboardSlide_(new DetailKeyboardSlide(this, commentBar_)), infoActions_(new VideoDetailInfoActions(this)),
      rows_(new VideoDetailTableSource(this, infoActions_)), commentTypes_(new CommentTypeChooser(comments_, this)),
      commentHint_(new DetailCommentHint(comments_, this)), sharing_(new VideoDetailSharing(this))
{
    connectParts();
}

VideoDetailViewController::~VideoDetailViewController()
{
    // The same three steps as in viewDidDisappear(), for a screen destroyed without that call.
    // After a normal disappearance they run a second time, so they must stay harmless when
    // repeated.
    playerHost_->stopObserving();
    playerHost_->releasePlayer();
    giftCards_->close();
}

void VideoDetailViewController::connectParts()
{
    connect(videoInfo_, &VideoInfoLoader::loaded, this, &VideoDetailViewController::videoInfoLoaded);
    connect(videoInfo_, &VideoInfoLoader::unavailable, this, &VideoDetailViewController::showUnavailable);
    // No comments follow a video that cannot be shown: nothing else would take the overlay away.
    const auto dismissLoading = []() { LoadingOverlays::endPageLoading(); };
    connect(videoInfo_, &VideoInfoLoader::unavailable, this, dismissLoading);
    connect(videoInfo_, &VideoInfoLoader::failed, this, dismissLoading);
    // loadVideoInfo() is public and can run before buildTable() has made the footer, hence the
    // check.
    connect(videoInfo_, &VideoInfoLoader::failed, this, [this]() {
        if (footer_)
            footer_->endRefreshing();
    });
    connect(comments_, &VideoCommentLists::requestEnded, this, []() { LoadingOverlays::endPageLoading(); });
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
}

std::shared_ptr<VideoListModel> VideoDetailViewController::model()
{
    // Also catches a null passed to setModel(). The empty record is stored, so later callers get
    // the same object and see what was written into it.
    if (!model_)
        model_ = std::make_shared<VideoListModel>();
    return model_;
}

void VideoDetailViewController::setDelegate(VideoDetailViewControllerDelegate* delegate)
{
    sharing_->setDelegate(delegate);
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
    return rows_->infoCell();
}

VideoSharePanelView* VideoDetailViewController::shareView() const
{
    return sharing_->panel();
}

CommentTypePopupView* VideoDetailViewController::commentView() const
{
    return commentTypes_->popup();
}

QLabel* VideoDetailViewController::commentNumberLabel() const
{
    return rows_->commentNumberLabel();
}

AnchoredBubble* VideoDetailViewController::commentHint() const
{
    return commentHint_->bubble();
}

void VideoDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(pageName);
    sharing_->build();
    buildTable();
    // Comes down when a comment request ends or the video info is reported unavailable or failed;
    // connectParts() wires these three ways.
    LoadingOverlays::showPageLoading(view());
    commentBar_->raiseInHost();
}

void VideoDetailViewController::buildTable()
{
    const QSize size = DeviceProfile::screenSize();
    tableView_ = new TableView(TableView::Style::Grouped, view());
    commentHint_->attach(tableView_, [this]() { return rows_->commentHeader(); });
    tableView_->setObjectName("tableView");
    // Leaves 64 at the top and the input bar's height at the bottom: a screen 667 high gives 603
    // less the bar.
    tableView_->setGeometry(0, 64, size.width(), size.height() - 64 - CommentInputBar::barHeight);
    rows_->attach(tableView_);
    tableView_->setSeparatorColor(Look::hairline);
    // Until the video itself has loaded, the footer's tap asks for it again: no comments yet.
    footer_ = new RefreshFooter([this]() { videoIsOk_ ? comments_->loadNextPage() : loadVideoInfo(); });
    tableView_->setRefreshFooter(footer_);
    connect(tableView_, &ScrollView::scrolled, this, [this](QPointF offset) {
        if (offset.y() < 0)
            tableView_->setContentOffset(QPointF(0, 0));
        commentHint_->check();
    });
}

void VideoDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (auto* nav = navigationController())
        nav->setNavigationBarHidden(false);
    Analytics::shared().beginLogPageView(pageName);
    playerHost_->observePlayer();
    // Cleared before the request, so until this appearance's reply arrives the footer asks for the
    // video again instead of paging comments, even if an earlier appearance had loaded it.
    videoIsOk_ = false;
    loadVideoInfo();
    commentHint_->startWatching();
    keyboardSlide_->startWatching();
}

void VideoDetailViewController::viewDidDisappear(bool animated)
{
    BaseViewController::viewDidDisappear(animated);
    Analytics::shared().endLogPageView(pageName);
    // What viewWillAppear() started is stopped here: the page log, the keyboard and hint watching,
    // the player observing. Anything new started there needs its stop here, or the next appearance
    // starts it twice.
    keyboardSlide_->stopWatching();
    commentHint_->stopWatching();
    playerHost_->stopObserving();
    playerHost_->releasePlayer();
    giftCards_->close();
}

bool VideoDetailViewController::requireLogin()
{
    if (Session::isSignedIn())
        return true;
    // Returns without waiting for the login and remembers nothing of the action, so a caller told
    // false has to be triggered again after signing in.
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
    // Set first, so the footer already pages comments while the first page is on its way.
    videoIsOk_ = true;
    // Every reload starts at the first page: asking for the page reached by paging again would
    // append it a second time.
    comments_->reloadFirstPage();
}

void VideoDetailViewController::showUnavailable(const QString& videoState)
{
    // Repeated unavailable answers would otherwise stack views. The QPointer turns null when the
    // view is destroyed elsewhere, so nothing is deleted twice.
    delete noDataView_;
    noDataView_ = new VideoDetailNoDataView(QRect(QPoint(0, 0), DeviceProfile::screenSize()), videoState, view());
    PlaybackLook::setBackground(noDataView_, Look::hairline);
    noDataView_->show();
    noDataView_->raise();
}

// ---- Comments

void VideoDetailViewController::commentPageTaken()
{
    tableView_->reloadData();
    footer_->endRefreshing();
    Dispatch::after(replyPromptDelayMs, this, [this]() { commentBar_->thePopUpKeyboard(); });
}

void VideoDetailViewController::sendComment(const TypedComment& typed)
{
    // The loader's id stays empty until a showable video has been loaded; before that a draft
    // would have no video or uploader to name.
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
    // The bar hears both outcomes, but only an accepted comment changes the list and is worth
    // fetching it again.
    commentBar_->sendAnswered(accepted);
    if (accepted)
        comments_->reloadFirstPage();
}

void VideoDetailViewController::pushFriendPicker()
{
    if (auto* nav = navigationController())
        nav->pushViewController(Router::open(SharedRoutes::friendPicker, FriendPickerSettings{commentBar_}), true);
}
