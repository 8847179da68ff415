#include "playback/VideoDetailViewController.h"

#include "helpers/ColorCommon.h"
#include "helpers/SharedHelpers.h"
#include "core/accounts/LoginViewController.h"
#include "core/model/VideoListModel.h"
#include "core/net/RequestService.h"
#include "core/net/ServerReply.h"
#include "core/session/Session.h"
#include "core/settings/TextLimit.h"
#include "core/ui/Toast.h"
#include "core/ui/PageLoadingView.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/Window.h"
#include "playback/SendGiftCardView.h"
#include "playback/GiftSendersCardView.h"
#include "playback/PersonHomePageFactory.h"
#include "playback/PlayerButton.h"
#include "playback/PlaybackCommand.h"
#include "playback/PlaybackLook.h"
#include "playback/VideoCommentTableViewCell.h"
#include "playback/VideoDetailNoDataView.h"
#include "playback/VideoDetailTableViewCell.h"
#include "playback/VideoSharePanelView.h"
#include "playback/ViewAlpha.h"
#include "playback/InlinePlayerView.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {
const QString pageName = QStringLiteral("视频详情");
constexpr int landscapeLeft = 4;
constexpr int commentLimit = 500;
const QString pageSizeText = QStringLiteral("20");

QSize pageSize()
{
    return DeviceProfile::screenSize();
}

bool largeScreen()
{
    return pageSize() == QSize(414, 736);
}

QRect centred(QSizeF size)
{
    const QSize s = pageSize();
    return PlaybackLook::frame(QRectF((s.width() - size.width()) / 2, (s.height() - size.height()) / 2, size.width(), size.height()));
}
}

VideoDetailViewController::VideoDetailViewController(std::shared_ptr<VideoListModel> model, QWidget* parent)
    : BaseViewController(parent), model_(std::move(model))
{
}

VideoDetailViewController::~VideoDetailViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    releasePlayer();
    removeGiftOverlay();
    delete shareView_;
    delete commentView_;
}

std::shared_ptr<VideoListModel> VideoDetailViewController::model()
{
    if (!model_)
        model_ = std::make_shared<VideoListModel>();
    return model_;
}

VideoDetailTableViewCell* VideoDetailViewController::infoCell() const
{
    return tableView_ ? qobject_cast<VideoDetailTableViewCell*>(tableView_->cellForRow(IndexPath::forRow(0))) : nullptr;
}

void VideoDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(pageName);
    const QSize size = pageSize();

    shareView_ = new VideoSharePanelView(QRect(QPoint(0, 0), size));
    shareView_->setDelegate(this);
    shareView_->hide();

    auto* share = new QPushButton;
    share->setObjectName("rightBtn");
    share->setFixedSize(25, 20);
    share->setFlat(true);
    share->setIcon(ImageAssets::svg("1.5vgengduo.svg", QSize(25, 20)));
    share->setIconSize(QSize(25, 20));
    share->setStyleSheet("QPushButton{border:none;background:transparent;}");
    connect(share, &QPushButton::clicked, this, &VideoDetailViewController::rightBtnClick);
    navigationItem()->setRightView(share);

    tableView_ = new TableView(TableView::Style::Grouped, view());
    tableView_->setObjectName("tableView");
    tableView_->setGeometry(0, 64, size.width(), size.height() - 64 - 49);
    tableView_->setDataSource(this);
    tableView_->setSeparatorColor(colorWithHexColor("#dfdfdf"));
    tableView_->registerClass<VideoDetailTableViewCell>(VideoDetailTableViewCell::reuseIdentifier);
    tableView_->registerClass<VideoCommentTableViewCell>(VideoCommentTableViewCell::reuseIdentifier);
    footer_ = new RefreshFooter([this]() {
        ++page_index_;
        loadAllAndStarComments();
    });
    tableView_->setRefreshFooter(footer_);
    connect(tableView_, &ScrollView::scrolled, this, [this](QPointF offset) {
        if (offset.y() < 0)
            tableView_->setContentOffset(QPointF(0, 0));
    });

    PageLoadingView::instance()->showOver(view());
    buildInputBar();
}

void VideoDetailViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (auto* nav = navigationController())
        nav->setNavigationBarHidden(false);
    Analytics::shared().beginLogPageView(pageName);
    observePlayer();
    videoIsOk_ = false;
    loadVideoInfo();
}

void VideoDetailViewController::viewDidDisappear(bool animated)
{
    BaseViewController::viewDidDisappear(animated);
    Analytics::shared().endLogPageView(pageName);
    NotificationCenter::defaultCenter().removeObserver(this);
    releasePlayer();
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
    QVariantMap info;
    if (!model()->video_id.isEmpty())
        info.insert("video_id", model()->video_id.text());
    QPointer<VideoDetailViewController> self(this);
    RequestService::instance().send(
        PlaybackCommand::envelope("getvideoinfo", info),
        [self](const QVariantMap& reply) {
            if (self)
                self->takeVideoInfo(reply);
        },
        [](const QString&) {}, this);
}

void VideoDetailViewController::takeVideoInfo(const QVariantMap& reply)
{
    const QString status = ServerReply::statusText(reply);
    if (status == QLatin1String("-1")) {
        SharedHelpers::showMessage(QStringLiteral("该视频已删除"));
        return;
    }
    if (status != QLatin1String("0")) {
        SharedHelpers::showMessage(ServerReply::errtext(reply));
        return;
    }
    const QVariantMap data = ServerReply::data(reply);
    if (RecordValue(data.value("video_state")).integerValue() <= 9) {
        delete noDataView_;
        noDataView_ = new VideoDetailNoDataView(QRect(QPoint(0, 0), pageSize()), ServerReply::text(data.value("video_state")), view());
        PlaybackLook::setBackground(noDataView_, "#dfdfdf");
        noDataView_->show();
        noDataView_->raise();
        return;
    }
    VideoListModel& record = *model();
    auto text = [&data](const char* key) { return ServerReply::text(data.value(key)); };
    noteStr_ = text("video_note");
    cover_uri_ = text("cover_uri");
    record.cover_uri = cover_uri_;
    upload_user_id_ = text("upload_user_id");
    record.upload_user_id = upload_user_id_;
    video_id_ = text("video_id");
    video_uri_ = text("video_uri");
    record.upload_time = data.value("upload_time");
    record.upload_user_name = data.value("upload_user_name");
    record.user_type = data.value("upload_user_type");
    record.play_total = data.value("play_total");
    record.upload_user_portrait_uri = data.value("upload_user_portrait_uri");
    const QVariant hls = data.value("hls_uri");
    const QString hlsText = ServerReply::text(hls);
    record.hls_uri = (!hls.isValid() || hls.isNull() || hlsText == QLatin1String("null")) ? QString() : hlsText;
    record.praise_state = data.value("praise_state");
    record.praise_count = data.value("praise_count");
    record.gift_count = data.value("gift_count");
    record.attention_state = data.value("attention_state");
    record.shared_tag_text = data.value("shared_tag_text");
    record.takeInvitations(data);
    videoIsOk_ = true;
    loadAllAndStarComments();
}

// ---- Table

int VideoDetailViewController::numberOfSections(TableView&)
{
    return 2;
}

int VideoDetailViewController::numberOfRows(TableView&, int section)
{
    return section == 0 ? 1 : int(currentComments().size());
}

qreal VideoDetailViewController::heightForRow(TableView&, const IndexPath& path)
{
    if (path.section == 0)
        return VideoDetailTableViewCell::rowHeight(noteStr_, !model()->senAndReArray.isEmpty());
    const QList<CommentInfoModel>& list = currentComments();
    return path.row < list.size() ? list[path.row].cellHeight + 50 : 0;
}

qreal VideoDetailViewController::heightForHeader(TableView&, int section)
{
    return section == 0 ? 0.01 : commentHeaderHeight;
}

qreal VideoDetailViewController::heightForFooter(TableView&, int)
{
    return 0.01;
}

TableViewCell* VideoDetailViewController::cellForRow(TableView& table, const IndexPath& path)
{
    if (videoIsOk_ && path.section == 1 && path.row < currentComments().size()) {
        auto* row = static_cast<VideoCommentTableViewCell*>(table.dequeueReusableCell(VideoCommentTableViewCell::reuseIdentifier));
        row->setBackgroundColor(colorWithHexColor("#f6f7f9"));
        row->setSelectionStyle(TableViewCell::SelectionStyle::None);
        row->setValueForCell(currentComments()[path.row], commentType_ == 1 ? "topVip" : "topNomarl", path);
        row->setDelegate(this);
        return row;
    }
    auto* cell = static_cast<VideoDetailTableViewCell*>(table.dequeueReusableCell(VideoDetailTableViewCell::reuseIdentifier));
    if (!videoIsOk_ || path.section != 0)
        return cell;
    cell->setValueForCell(*model(), noteStr_);
    cell->setDelegate(this);
    LoadingButton* follow = cell->likeBtn();
    follow->disconnect(this);
    connect(follow, &QPushButton::clicked, this, [this, follow]() { likeBtnClick(follow); });
    if (inlinePlayer_ && currentCell_ && inlinePlayer_->parentWidget() == currentCell_->videoView())
        inlinePlayer_->raise();
    return cell;
}

// ---- Playback

void VideoDetailViewController::playerVideo()
{
    currentCell_ = infoCell();
    if (!currentCell_)
        return;
    QWidget* area = currentCell_->videoView();
    if (inlinePlayer_) {
        inlinePlayer_->setParent(nullptr);
    } else {
        const VideoListModel& record = *model();
        const QString hls = record.hls_uri.text();
        const QString address = !hls.isEmpty() && hls.contains("http") ? hls : video_uri_;
        inlinePlayer_ = new InlinePlayerView(area->rect(), address);
    }
    inlinePlayer_->setParent(area);
    inlinePlayer_->setGeometry(area->rect());
    inlinePlayer_->show();
    inlinePlayer_->raise();
    if (inlinePlayer_->screenType() == InlinePlayerView::SmallWindow)
        inlinePlayer_->returnTo(area);
    addvideoplaycount();
}

void VideoDetailViewController::addvideoplaycount()
{
    const QVariantMap envelope{
        {"base", QVariantMap{{"command", "addvideoplaycount"}}},
        {"info", QVariantMap{{"video_statistic",
                              QVariantList{QVariantMap{{"video_id", model()->video_id.text()}, {"play_count", "1"}}}}}}};
    QPointer<VideoDetailViewController> self(this);
    std::shared_ptr<VideoListModel> record = model();
    RequestService::instance().send(
        envelope,
        [self, record](const QVariantMap& reply) {
            if (!ServerReply::isSuccess(reply))
                return;
            record->play_total = QString::number(record->play_total.integerValue() + 1);
            if (self && self->tableView_)
                self->tableView_->reloadData();
        },
        [](const QString&) {}, this);
}

void VideoDetailViewController::observePlayer()
{
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(this, InlinePlayerView::fullScreenBtnNotification, [this](const Notification& note) {
        fullScreenChanged(qobject_cast<PlayerButton*>(note.object.value<QObject*>()));
    });
    center.addObserver(this, InlinePlayerView::finishedPlayNotification, [this](const Notification&) {
        if (inlinePlayer_ && inlinePlayer_->screenType() == InlinePlayerView::FullScreen) {
            returnIntoCell();
            StatusBar::setHidden(false);
        }
        fadeOutPlayer();
    });
    center.addObserver(this, InlinePlayerView::closeVideoNotification, [this](const Notification&) { fadeOutPlayer(); });
}

void VideoDetailViewController::fullScreenChanged(PlayerButton* button)
{
    if (!inlinePlayer_)
        return;
    if (button && button->isSelected()) {
        StatusBar::setHidden(true);
        inlinePlayer_->enterFullScreen(landscapeLeft);
    } else {
        StatusBar::setHidden(false);
        returnIntoCell();
    }
}

void VideoDetailViewController::returnIntoCell()
{
    currentCell_ = infoCell();
    if (inlinePlayer_ && currentCell_)
        inlinePlayer_->returnTo(currentCell_->videoView());
    tableView_->reloadData();
}

void VideoDetailViewController::fadeOutPlayer()
{
    QPointer<InlinePlayerView> player = inlinePlayer_;
    if (!player)
        return;
    ViewAlpha::animate(player, playerFadeMs, 0, [this, player]() {
        if (player && player == inlinePlayer_)
            releasePlayer();
    });
}

void VideoDetailViewController::releasePlayer()
{
    if (!inlinePlayer_)
        return;
    InlinePlayerView* player = inlinePlayer_;
    inlinePlayer_.clear();
    player->release();
}

// ---- Follow, like, home pages

void VideoDetailViewController::likeBtnClick(LoadingButton* button)
{
    if (!requireLogin() || video_id_.isEmpty())
        return;
    button->startLoading();
    std::shared_ptr<VideoListModel> record = model();
    const QVariantMap info{{"action_mark", record->attention_state == QStringLiteral("true") ? "false" : "true"},
                           {"user_id", record->upload_user_id.text()}};
    QPointer<VideoDetailViewController> self(this);
    QPointer<LoadingButton> guard(button);
    RequestService::instance().send(
        PlaybackCommand::envelope("attentiondo", info),
        [self, record, guard](const QVariantMap& reply) {
            if (!ServerReply::isSuccess(reply)) {
                SharedHelpers::showMessage(ServerReply::errtext(reply));
                if (guard)
                    guard->stopLoading(true);
                return;
            }
            record->attention_state = record->attention_state == QStringLiteral("true") ? "false" : "true";
            if (guard)
                guard->stopLoading(false);
            if (self)
                self->tableView_->reloadData();
        },
        [guard](const QString&) {
            if (guard)
                guard->stopLoading(true);
        },
        this);
}

void VideoDetailViewController::btnClickWithTag(QAbstractButton* button)
{
    if (!requireLogin())
        return;
    const int tag = button->property("tag").toInt();
    if (tag == 1002) {
        Analytics::shared().event(QStringLiteral("视频详情送礼物"));
        openSendGiftCard();
    } else if (tag == 1000) {
        Analytics::shared().event(QStringLiteral("视频详情点赞"));
        doPraiseByID(button);
    } else {
        Analytics::shared().event(QStringLiteral("视频详情收到的礼物"));
        openGiftSendersCard();
    }
}

void VideoDetailViewController::doPraiseByID(QAbstractButton* button)
{
    button->setEnabled(false);
    std::shared_ptr<VideoListModel> record = model();
    const bool liked = record->praise_state == QStringLiteral("true");
    const QVariantMap info{{"action_mark", liked ? "false" : "true"}, {"video_id", record->video_id.text()}};
    QPointer<VideoDetailViewController> self(this);
    QPointer<QAbstractButton> guard(button);
    RequestService::instance().send(
        PlaybackCommand::envelope("praisevideodo", info),
        [self, record, guard, liked](const QVariantMap& reply) {
            if (guard)
                guard->setEnabled(true);
            if (!ServerReply::isSuccess(reply)) {
                SharedHelpers::showMessage(ServerReply::errtext(reply));
                return;
            }
            record->praise_state = liked ? "false" : "true";
            record->praise_count = QString::number(record->praise_count.integerValue() + (liked ? -1 : 1));
            if (self)
                self->tableView_->reloadData();
        },
        [guard](const QString&) {
            if (guard)
                guard->setEnabled(true);
        },
        this);
}

void VideoDetailViewController::pushPerson(const QString& userId, PersonHomePageViewControllerDelegate* delegate)
{
    if (auto* nav = navigationController())
        nav->pushViewController(PersonHomePageFactory::make(userId, delegate), true);
}

void VideoDetailViewController::enterToPerson()
{
    if (!requireLogin() || video_id_.isEmpty() || model()->upload_user_id.isEmpty())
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

// ---- Gift cards

QWidget* VideoDetailViewController::newHiddenView()
{
    removeGiftOverlay();
    hiddenView_ = new QWidget;
    hiddenView_->setObjectName("hiddenView");
    hiddenView_->setGeometry(QRect(QPoint(0, 0), pageSize()));
    hiddenView_->setAttribute(Qt::WA_StyledBackground);
    hiddenView_->setStyleSheet("#hiddenView{background:rgba(0,0,0,204);}");
    if (Window* window = hostWindow())
        window->addOverlay(hiddenView_);
    return hiddenView_;
}

void VideoDetailViewController::addTapAreas(int cardHeight)
{
    const QSize s = pageSize();
    const int band = (s.height() - cardHeight) / 2;
    for (const QRect& frame : {QRect(0, 0, s.width(), band), QRect(0, s.height() - band, s.width(), band)}) {
        auto* area = new QWidget(hiddenView_);
        area->setObjectName("tapArea");
        area->setGeometry(frame);
        area->show();
        TapRecognizer::attach(area, [this]() { tapHiddenOrNO(); });
    }
}

void VideoDetailViewController::openSendGiftCard()
{
    if (video_id_.isEmpty())
        return;
    QWidget* overlay = newHiddenView();
    const bool large = largeScreen();
    const QRect frame = centred(large ? QSizeF(340, 427.33) : QSizeF(300, 355));
    const QPixmap glow = ImageAssets::named(large ? "guang01plus" : "guang01");
    const QSize glowSize = large ? glow.size() / 3 : glow.size() / 2;
    giftSent_ = new RotatingImageView(glow, overlay);
    giftSent_->setObjectName("giftSent");
    giftSent_->setGeometry((pageSize().width() - glowSize.width()) / 2, frame.top() - (large ? 150 : 105),
                                  glowSize.width(), glowSize.height());
    giftSent_->hide();
    giftSendersCard_ = new SendGiftCardView(QRect(QPoint(0, 0), frame.size()), video_id_, upload_user_id_, overlay);
    giftSendersCard_->move(frame.topLeft());
    giftSendersCard_->setDelegate(this);
    giftSendersCard_->show();
    addTapAreas(frame.height());
    overlay->show();
    overlay->raise();
}

void VideoDetailViewController::openGiftSendersCard()
{
    QWidget* overlay = newHiddenView();
    overlay->hide();
    const QRect frame = centred(largeScreen() ? QSizeF(340, 449.67) : QSizeF(300, 381));
    giftSenderView_ = new GiftSendersCardView(QRect(QPoint(0, 0), frame.size()), video_id_, overlay);
    giftSenderView_->move(frame.topLeft());
    giftSenderView_->setDelegate(this);
    addTapAreas(frame.height());
}

void VideoDetailViewController::loadVideoState(const QString& state)
{
    if (state == QLatin1String("YES") && hiddenView_ && giftSenderView_) {
        giftSenderView_->show();
        hiddenView_->show();
        hiddenView_->raise();
        return;
    }
    Toast::showIconAlert(QStringLiteral("该视频暂未收到任何礼物"));
}

void VideoDetailViewController::removeGiftOverlay()
{
    if (giftSent_)
        giftSent_->stopRotating();
    if (hiddenView_) {
        // Taken off at once; deleted later because a tap on it may be what closes it.
        hiddenView_->hide();
        hiddenView_->setParent(nullptr);
        hiddenView_->deleteLater();
    }
    hiddenView_.clear();
    giftSendersCard_.clear();
    giftSenderView_.clear();
    giftSent_.clear();
}

void VideoDetailViewController::tapHiddenOrNO()
{
    removeGiftOverlay();
}

void VideoDetailViewController::closeGiftCards()
{
    removeGiftOverlay();
}

void VideoDetailViewController::shutDownView()
{
    removeGiftOverlay();
}

void VideoDetailViewController::sendGiftSuccess()
{
    if (giftSent_) {
        giftSent_->show();
        giftSent_->startRotating(4000, 500);
    }
    loadVideoInfo();
}

// ---- Share and delete

void VideoDetailViewController::rightBtnClick()
{
    Analytics::shared().event(QStringLiteral("视频详情分享"));
    if (QWidget* focused = view()->focusWidget())
        focused->clearFocus();
    if (!requireLogin() || video_uri_.isEmpty())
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

QList<CommentInfoModel>& VideoDetailViewController::currentComments()
{
    return commentType_ == 1 ? VipArray_ : dataArray_;
}

void VideoDetailViewController::loadAllAndStarComments()
{
    QVariantMap info{{"root_type", "2"}, {"user_level", "0"}, {"page_size", pageSizeText},
                     {"page_index", QString::number(page_index_)}};
    if (!model()->video_id.isEmpty())
        info.insert("root_id", model()->video_id.text());
    QPointer<VideoDetailViewController> self(this);
    RequestService::instance().send(
        PlaybackCommand::envelope(commentType_ == 1 ? "getvipcommentinfo" : "getusercommentinfo", info),
        [self](const QVariantMap& reply) {
            PageLoadingView::instance()->dismiss();
            if (self)
                self->takeComments(reply);
        },
        [self](const QString&) {
            PageLoadingView::instance()->dismiss();
            if (self)
                self->footer_->endRefreshing();
        },
        this);
}

void VideoDetailViewController::takeComments(const QVariantMap& reply)
{
    if (!ServerReply::isSuccess(reply)) {
        SharedHelpers::showMessage(ServerReply::errtext(reply));
        footer_->endRefreshing();
        return;
    }
    const QVariantMap data = ServerReply::data(reply);
    const QVariantList rows = data.value("page_result").toList();
    if (rows.isEmpty() && page_index_ > 0) {
        --page_index_;
        footer_->endRefreshingWithNoMoreData();
        return;
    }
    QList<CommentInfoModel>& list = currentComments();
    if (page_index_ == 0)
        list.clear();
    for (const QVariant& row : rows) {
        CommentInfoModel comment;
        comment.setValuesForKeysWithDictionary(row.toMap());
        comment.measureCellHeight();
        list.append(comment);
    }
    totalCommentNumber_ = ServerReply::text(data.value("comment_count"));
    commentNum_ = ServerReply::text(data.value(commentType_ == 1 ? "vip_comment_count" : "comment_count"));
    tableView_->reloadData();
    footer_->endRefreshing();
    Dispatch::after(500, this, [this]() { thePopUpKeyboard(); });
}

QString VideoDetailViewController::commentHeaderText() const
{
    const QString kind = commentType_ == 1 ? QStringLiteral("大咖评论") : QStringLiteral("总评论");
    return QStringLiteral("%1 %2").arg(kind, VideoDetailTableViewCell::countText(commentNum_.isEmpty() ? QStringLiteral("0") : commentNum_));
}

QWidget* VideoDetailViewController::viewForHeader(TableView&, int section)
{
    if (section != 1)
        return nullptr;
    auto* header = new QWidget;
    header->setObjectName("detailHeaderView");
    PlaybackLook::setBackground(header, "#ffffff");
    commentNumberLabel_ = PlaybackLook::label(header, "commentNumberLabel", QRectF(10, 0, 200, commentHeaderHeight), "#8497a2", 13);
    commentNumberLabel_->setText(commentHeaderText());
    auto* commentBtn = new LargeTouchButton(header);
    commentBtn->setObjectName("commentBtn");
    commentBtn->setGeometry(pageSize().width() - 34, 7, 20, 20);
    commentBtn->setCheckable(true);
    commentBtn->setChecked(commentView_ && commentView_->isVisible());
    commentBtn->setIcon(ImageAssets::svg(commentBtn->isChecked() ? "videoDetailUp.svg" : "videoDetailDown.svg", QSize(20, 20)));
    commentBtn->setIconSize(QSize(20, 20));
    commentBtn->setStyleSheet("QPushButton{border:none;background:transparent;}");
    connect(commentBtn, &QPushButton::clicked, this, &VideoDetailViewController::commentTypeChanged);
    detailHeaderView_ = header;
    return header;
}

void VideoDetailViewController::commentTypeChanged()
{
    Analytics::shared().event(QStringLiteral("视频详情平路下拉按钮"));
    if (!commentView_) {
        commentView_ = new CommentTypePopupView(QRect(QPoint(0, 0), pageSize()));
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
    commentType_ = vip ? 1 : 0;
    page_index_ = 0;
    loadAllAndStarComments();
    closeCommentTypePopup();
}

void VideoDetailViewController::didSelectRow(TableView&, const IndexPath& path)
{
    if (path.section != 1 || path.row >= currentComments().size())
        return;
    if (!requireLogin())
        return;
    commentModel_ = currentComments()[path.row];
    isCommentOnVideo_ = QStringLiteral("person");
    showReplyPrompt();
}

void VideoDetailViewController::thePopUpKeyboard()
{
    if (isCommentOnVideo_ == QLatin1String("person"))
        showReplyPrompt();
}

void VideoDetailViewController::showReplyPrompt()
{
    allHiddenView_->show();
    allHiddenView_->raise();
    bottomView_->raise();
    placeholder_->setText(QStringLiteral("回复@%1:").arg(commentModel_.comment_user_name.text()));
    textFile_->setFocus();
}

void VideoDetailViewController::endReplyMode()
{
    isCommentOnVideo_.clear();
    allHiddenView_->hide();
}

void VideoDetailViewController::setBarBottom(int bottom)
{
    bottomView_->move(0, bottom - bottomView_->height());
    allHiddenView_->resize(allHiddenView_->width(), bottomView_->y());
}

void VideoDetailViewController::removeEmojiKeyboard()
{
    if (emojiKeyboard_) {
        emojiKeyboard_->hide();
        emojiKeyboard_->deleteLater();
    }
    emojiKeyboard_.clear();
    emojiButton_->setChecked(false);
    setBarBottom(pageSize().height());
}

void VideoDetailViewController::emojiClickAction()
{
    if (emojiKeyboard_) {
        removeEmojiKeyboard();
        textFile_->setFocus();
        return;
    }
    emojiButton_->setChecked(true);
    emojiKeyboard_ = new EmojiKeyboardView(textFile_, this);
    emojiKeyboard_->setParent(view());
    const int top = pageSize().height() - EmojiKeyboardView::keyboardHeight;
    emojiKeyboard_->move(0, top);
    emojiKeyboard_->show();
    emojiKeyboard_->raise();
    allHiddenView_->show();
    allHiddenView_->raise();
    setBarBottom(top);
    bottomView_->raise();
    textFile_->setFocus();
}

void VideoDetailViewController::emojiView(EmojiKeyboardView*, const QString& didSelectEmoji)
{
    placeholder_->hide();
    const QString text = textFile_->text();
    if (text.size() > commentLimit) {
        textFile_->setText(TextLimit(commentLimit).cut(text));
        SharedHelpers::showMessage(QStringLiteral("提示"), QStringLiteral("输入字符不能超过500字"));
        return;
    }
    textFile_->setText(text + didSelectEmoji);
}

void VideoDetailViewController::emojiView(EmojiKeyboardView*, QPushButton*)
{
    const QString text = textFile_->text();
    if (text.isEmpty()) {
        placeholder_->show();
        return;
    }
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.toEnd();
    const qsizetype last = characters.toPreviousBoundary();
    textFile_->setText(text.left(qMax<qsizetype>(0, last)));
}

void VideoDetailViewController::hideAllOverlays()
{
    if (emojiKeyboard_)
        removeEmojiKeyboard();
    endReplyMode();
    placeholder_->setText(QStringLiteral(" 写评论"));
    textFile_->clearFocus();
}

void VideoDetailViewController::buildInputBar()
{
    const QSize s = pageSize();
    allHiddenView_ = new QWidget(view());
    allHiddenView_->setObjectName("allHiddenView");
    allHiddenView_->setGeometry(0, 0, s.width(), s.height() - 49);
    allHiddenView_->setAttribute(Qt::WA_StyledBackground);
    allHiddenView_->setStyleSheet("#allHiddenView{background:rgba(0,0,0,77);}");
    allHiddenView_->hide();
    TapRecognizer::attach(allHiddenView_, [this]() { hideAllOverlays(); });

    bottomView_ = new QWidget(view());
    bottomView_->setObjectName("bottomView");
    bottomView_->setGeometry(0, s.height() - 49, s.width(), 49);
    PlaybackLook::setBackground(bottomView_, "#f4f4f6");
    auto* line = new QWidget(bottomView_);
    line->setGeometry(0, 0, s.width(), 1);
    PlaybackLook::setBackground(line, "#dfdfdf");
    auto* whitView = new QWidget(bottomView_);
    whitView->setObjectName("whitView");
    whitView->setGeometry(50, 7, s.width() - 105, 35);
    whitView->setAttribute(Qt::WA_StyledBackground);
    whitView->setStyleSheet("#whitView{background:#ffffff;border-radius:5px;}");
    textFile_ = new TextView(whitView);
    textFile_->setObjectName("textFile");
    textFile_->setGeometry(0, 0, s.width() - 137, 35);
    textFile_->setFont(PlaybackLook::systemFont(14));
    textFile_->setFrameShape(QFrame::NoFrame);
    textFile_->setStyleSheet("background:transparent;");
    textFile_->setShouldChangeText([this](const QString& replacement) {
        if (replacement == QLatin1String("\n")) {
            sendCommentClick();
            return false;
        }
        return textFile_->text().size() <= commentLimit;
    });
    placeholder_ = PlaybackLook::label(textFile_, "placeholder", QRectF(10, 8, s.width() - 120, 17), "#cccccc", 14);
    placeholder_->setTextFormat(Qt::PlainText);
    placeholder_->setText(QStringLiteral("写评论"));
    placeholder_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(textFile_, &QPlainTextEdit::textChanged, this, [this]() {
        placeholder_->setVisible(textFile_->text().isEmpty());
        if (textFile_->text().size() > commentLimit) {
            textFile_->setText(TextLimit(commentLimit).cut(textFile_->text()));
            SharedHelpers::showMessage(QStringLiteral("提示"), QStringLiteral("输入字符不能超过500字"));
        }
    });
    emojiButton_ = new LargeTouchButton(bottomView_);
    emojiButton_->setObjectName("emojiButton");
    emojiButton_->setGeometry(12, 11, 28, 28);
    emojiButton_->setCheckable(true);
    emojiButton_->setIconSize(QSize(28, 28));
    emojiButton_->setStyleSheet("QPushButton{border:none;background:transparent;}");
    QIcon faces(ImageAssets::svg("icon-xiaolian.svg", QSize(28, 28)));
    faces.addPixmap(ImageAssets::svg("icon-jianpan.svg", QSize(28, 28)), QIcon::Normal, QIcon::On);
    emojiButton_->setIcon(faces);
    connect(emojiButton_, &QPushButton::clicked, this, &VideoDetailViewController::emojiClickAction);
    auto* imageBtn = new LargeTouchButton(whitView);
    imageBtn->setObjectName("imageBtn");
    imageBtn->setGeometry(whitView->width() - 25, 8, 17, 17);
    imageBtn->setIcon(ImageAssets::svg("1.5v@wode.svg", QSize(17, 17)));
    imageBtn->setIconSize(QSize(17, 17));
    imageBtn->setStyleSheet("QPushButton{border:none;background:transparent;}");
    connect(imageBtn, &QPushButton::clicked, this, &VideoDetailViewController::mentionFriends);
    auto* sendBtn = new QPushButton(QStringLiteral("发送"), bottomView_);
    sendBtn->setObjectName("sendBtn");
    sendBtn->setGeometry(s.width() - 50, 10, 40, 29);
    sendBtn->setFont(PlaybackLook::systemFont(14));
    sendBtn->setStyleSheet("QPushButton{color:#8497a2;border:none;background:transparent;}");
    connect(sendBtn, &QPushButton::clicked, this, &VideoDetailViewController::sendCommentClick);
}

void VideoDetailViewController::sendCommentClick()
{
    textFile_->clearFocus();
    Analytics::shared().event(QStringLiteral("视频详情发送"));
    const QString tidy = textFile_->text().split('\n').join(' ').split(' ', Qt::SkipEmptyParts).join(' ');
    if (tidy != textFile_->text())
        textFile_->setText(tidy);
    if (!requireLogin())
        return;
    if (tidy.isEmpty()) {
        SharedHelpers::showMessage(QStringLiteral("评论内容不能为空！"));
        return;
    }
    if (tidy.size() > commentLimit) {
        SharedHelpers::showMessage(QStringLiteral("评论内容长度不能超过500"));
        return;
    }
    if (video_id_.isEmpty())
        return;
    const bool reply = isCommentOnVideo_ == QLatin1String("person");
    const QVariantMap info{{"commented_id", reply ? commentModel_.comment_id.text() : video_id_},
                           {"commented_type", reply ? "3" : "2"},
                           {"commented_user", reply ? commentModel_.comment_user_id.text() : upload_user_id_},
                           {"root_id", video_id_},
                           {"root_type", "2"},
                           {"root_user", upload_user_id_},
                           {"root_uri", video_uri_},
                           {"root_cover_uri", cover_uri_},
                           {"comment_text", Session::base64OfText(tidy)}};
    QVariantMap withMentions = info;
    if (!mentionedFriends_.isEmpty())
        withMentions.insert("notify_user", mentionedFriends_);
    QPointer<VideoDetailViewController> self(this);
    RequestService::instance().send(
        PlaybackCommand::envelope("docomment", withMentions),
        [self](const QVariantMap& answer) {
            if (!self)
                return;
            if (ServerReply::isSuccess(answer)) {
                self->textFile_->setText(QString());
                self->mentionedFriends_.clear();
                self->page_index_ = 0;
                self->loadAllAndStarComments();
            } else {
                SharedHelpers::showMessage(ServerReply::errtext(answer));
            }
            self->endReplyMode();
            self->placeholder_->setText(QStringLiteral("写评论"));
            self->placeholder_->setVisible(self->textFile_->text().isEmpty());
            self->textFile_->clearFocus();
        },
        [](const QString&) {}, this);
}

void VideoDetailViewController::mentionFriends()
{
    Analytics::shared().event(QStringLiteral("视频详情@好友"));
    if (!requireLogin())
        return;
    textFile_->clearFocus();
    if (auto* nav = navigationController())
        nav->pushViewController(PersonHomePageFactory::makePicker(this), true);
}

void VideoDetailViewController::friendsChosen(const QList<std::shared_ptr<UserInfoModel>>& friends)
{
    if (friends.isEmpty()) {
        placeholder_->setVisible(textFile_->text().isEmpty());
        return;
    }
    // The box holds exactly what is sent: each name with a space before its "@".
    mentionedFriends_.clear();
    QString text = textFile_->text();
    for (const auto& person : friends) {
        mentionedFriends_.append(person->user_id.text());
        text += QStringLiteral(" @%1 ").arg(person->user_name.text());
    }
    textFile_->setText(text);
    placeholder_->hide();
}

bool VideoDetailViewController::canEditRow(const IndexPath& path) const
{
    const QList<CommentInfoModel>& list = commentType_ == 1 ? VipArray_ : dataArray_;
    return path.section == 1 && path.row >= 0 && path.row < list.size() && Session::isSignedIn() &&
           list[path.row].comment_user_id.text() == Session::instance().sessionModel().user_id.text();
}

void VideoDetailViewController::commitDeleteRow(const IndexPath& path)
{
    if (!canEditRow(path))
        return;
    const QString commentId = currentComments().takeAt(path.row).comment_id.text();
    deleteRequest(commentId);
    tableView_->reloadData();
}

void VideoDetailViewController::deleteRequest(const QString& commentId)
{
    RequestService::instance().send(
        PlaybackCommand::envelope("deletecomment", {{"comment_id", commentId}}),
        [](const QVariantMap& reply) {
            if (!ServerReply::isSuccess(reply))
                SharedHelpers::showMessage(ServerReply::errtext(reply));
        },
        [](const QString&) {}, this);
}
