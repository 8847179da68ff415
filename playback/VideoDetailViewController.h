#pragma once

#include "core/shell/WeakDelegate.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "playback/SendGiftCardViewDelegate.h"
#include "playback/GiftSendersCardViewDelegate.h"
#include "playback/PersonHomePageViewControllerDelegate.h"
#include "playback/VideoCommentTableViewCellDelegate.h"
#include "playback/VideoDetailTableViewCellDelegate.h"
#include "playback/VideoDetailViewControllerDelegate.h"
#include "playback/VideoSharePanelViewDelegate.h"

#include "platform/ui/RotatingImageView.h"
#include "platform/ui/TextView.h"
#include "playback/CommentInfoModel.h"
#include "playback/CommentTypePopupView.h"
#include "playback/SendGiftCardView.h"
#include "playback/EmojiKeyboardView.h"
#include "playback/FriendPickerViewControllerDelegate.h"
#include "playback/GiftSendersCardView.h"
#include "playback/VideoDetailNoDataView.h"
#include "playback/VideoDetailTableViewCell.h"
#include "playback/InlinePlayerView.h"

#include <QPointer>
#include <memory>

class SendGiftCardView;
class GiftSendersCardView;
class PlayerButton;
class QLabel;
class QPushButton;
class RefreshFooter;
class RotatingImageView;
class LoadingButton;
class TableView;
class VideoDetailNoDataView;
class VideoDetailTableViewCell;
class VideoListModel;
class VideoSharePanelView;
class InlinePlayerView;

// One video: its info row (uploader, the video played inline, likes, gifts, follow) and its
// comments. Open it with the list's item (only the video id is needed; everything else is
// reloaded at every appearance) and push it; what it learns is written back into that item.
class VideoDetailViewController : public BaseViewController,
                                  public TableViewDataSource,
                                  public VideoDetailTableViewCellDelegate,
                                  public VideoCommentTableViewCellDelegate,
                                  public GiftSendersCardViewDelegate,
                                  public SendGiftCardViewDelegate,
                                  public VideoSharePanelViewDelegate,
                                  public PersonHomePageViewControllerDelegate,
                                  public CommentTypePopupViewDelegate,
                                  public EmojiKeyboardViewDelegate,
                                  public FriendPickerViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr int commentHeaderHeight = 34;
    static constexpr qint64 playerFadeMs = 300;

    explicit VideoDetailViewController(std::shared_ptr<VideoListModel> model = {}, QWidget* parent = nullptr);
    ~VideoDetailViewController() override;

    // Made empty on first read when the opener set none.
    std::shared_ptr<VideoListModel> model();
    void setModel(std::shared_ptr<VideoListModel> model) { model_ = std::move(model); }
    void setDelegate(VideoDetailViewControllerDelegate* delegate) { delegate_.set(delegate); }

    void loadVideoInfo();
    // Asks for comment page `page_index` of the current type (0 all comments, 1 star comments).
    void loadAllAndStarComments();
    void commentTypeChosen(bool vip) override;
    void closeCommentTypePopup() override;
    // The header's arrow: the comment type pop-up over the window.
    void commentTypeChanged();
    CommentTypePopupView* commentView() const { return commentView_; }
    // Reply mode, set by an opener before the screen is shown: "person" and the comment.
    void setIsCommentOnVideo(const QString& mode) { isCommentOnVideo_ = mode; }
    CommentInfoModel& commentModel() { return commentModel_; }
    void thePopUpKeyboard();
    void sendCommentClick();
    void hideAllOverlays();
    // The smiley in the comment bar: the emoji keyboard in place of the system one, and back.
    void emojiClickAction();
    bool answersDidSelectEmoji() const override { return true; }
    bool answersDidPressDeleteButton() const override { return true; }
    void emojiView(EmojiKeyboardView* view, const QString& didSelectEmoji) override;
    void emojiView(EmojiKeyboardView* view, QPushButton* didPressDeleteButton) override;
    EmojiKeyboardView* emojiKeyboard() const { return emojiKeyboard_; }
    // The @ in the comment box: the friend picker, whose picks are mentioned in the comment.
    void mentionFriends();
    void friendsChosen(const QList<std::shared_ptr<UserInfoModel>>& friends) override;
    QStringList mentionedFriends() const { return mentionedFriends_; }
    // Only the viewer's own comments can be deleted.
    bool canEditRow(const IndexPath& path) const;
    // The confirmed "删除" of a row: it leaves the list at once and the server is told.
    void commitDeleteRow(const IndexPath& path);
    void deleteRequest(const QString& commentId);
    QPushButton* emojiButton() const { return emojiButton_; }
    void rightBtnClick();
    void backBtnOfImage();
    void tapHiddenOrNO();

    // VideoDetailTableViewCellDelegate
    void btnClickWithTag(QAbstractButton* button) override;
    void enterToPerson() override;
    void playerVideo() override;
    void likeBtnClick(LoadingButton* button);
    // VideoCommentTableViewCellDelegate
    void enterPerson(const QString& userId) override;
    // PersonHomePageViewControllerDelegate
    void followStateChanged(const QString& state) override;
    // Gift cards
    void closeGiftCards() override;
    void sendGiftSuccess() override;
    void shutDownView() override;
    void loadVideoState(const QString& state) override;
    // VideoSharePanelViewDelegate
    void removeVideo(const std::optional<IndexPath>& indexPath) override;

    // Parts, for tests.
    bool videoIsOk() const { return videoIsOk_; }
    QString noteStr() const { return noteStr_; }
    QString videoUri() const { return video_uri_; }
    TableView* tableView() const { return tableView_; }
    InlinePlayerView* inlinePlayer() const { return inlinePlayer_; }
    VideoDetailTableViewCell* infoCell() const;
    VideoDetailNoDataView* noDataView() const { return noDataView_; }
    VideoSharePanelView* shareView() const { return shareView_; }
    QWidget* hiddenView() const { return hiddenView_; }
    SendGiftCardView* giftSendersCard() const { return giftSendersCard_; }
    GiftSendersCardView* giftSenderView() const { return giftSenderView_; }
    RotatingImageView* giftSent() const { return giftSent_; }
    int commentType() const { return commentType_; }
    int pageIndex() const { return page_index_; }
    const QList<CommentInfoModel>& dataArray() const { return dataArray_; }
    const QList<CommentInfoModel>& VipArray() const { return VipArray_; }
    QString isCommentOnVideo() const { return isCommentOnVideo_; }
    QLabel* commentNumberLabel() const { return commentNumberLabel_; }
    // "总评论 %@" or "大咖评论 %@" with the count of the last reply ("%.1lf万" above 100000).
    QString commentHeaderText() const;
    TextView* textFile() const { return textFile_; }
    QLabel* placeholder() const { return placeholder_; }
    QWidget* allHiddenView() const { return allHiddenView_; }

    // TableViewDataSource
    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;
    QWidget* viewForHeader(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void takeVideoInfo(const QVariantMap& reply);
    void takeComments(const QVariantMap& reply);
    QList<CommentInfoModel>& currentComments();
    void buildInputBar();
    void showReplyPrompt();
    void endReplyMode();
    void addvideoplaycount();
    void doPraiseByID(QAbstractButton* button);
    void openSendGiftCard();
    void openGiftSendersCard();
    QWidget* newHiddenView();
    void addTapAreas(int cardHeight);
    void removeGiftOverlay();
    void fullScreenChanged(PlayerButton* button);
    void returnIntoCell();
    void fadeOutPlayer();
    void releasePlayer();
    void observePlayer();
    bool requireLogin();
    void pushPerson(const QString& userId, PersonHomePageViewControllerDelegate* delegate);

    std::shared_ptr<VideoListModel> model_;
    WeakDelegate<VideoDetailViewControllerDelegate> delegate_;
    QString noteStr_;
    QString cover_uri_;
    QString upload_user_id_;
    QString video_id_;
    QString video_uri_;
    bool videoIsOk_ = false;
    QPointer<InlinePlayerView> inlinePlayer_;
    QPointer<VideoDetailTableViewCell> currentCell_;
    TableView* tableView_ = nullptr;
    VideoSharePanelView* shareView_ = nullptr;
    QPointer<QWidget> hiddenView_;
    QPointer<SendGiftCardView> giftSendersCard_;
    QPointer<GiftSendersCardView> giftSenderView_;
    QPointer<RotatingImageView> giftSent_;
    QPointer<VideoDetailNoDataView> noDataView_;

    int commentType_ = 0;
    int page_index_ = 0;
    QList<CommentInfoModel> dataArray_;
    QList<CommentInfoModel> VipArray_;
    QString commentNum_;
    QString totalCommentNumber_;
    QString isCommentOnVideo_;
    CommentInfoModel commentModel_;
    RefreshFooter* footer_ = nullptr;
    QPointer<QWidget> detailHeaderView_;
    QPointer<QLabel> commentNumberLabel_;
    QPointer<CommentTypePopupView> commentView_;
    QWidget* bottomView_ = nullptr;
    TextView* textFile_ = nullptr;
    QLabel* placeholder_ = nullptr;
    QWidget* allHiddenView_ = nullptr;
    QPushButton* emojiButton_ = nullptr;
    QPointer<EmojiKeyboardView> emojiKeyboard_;
    QStringList mentionedFriends_;
    void removeEmojiKeyboard();
    void setBarBottom(int bottom);
};
