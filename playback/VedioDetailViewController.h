/*
 * Ties one video's table, player, comment bar and gift overlays together in a single controller,
 * which is both the table's data source and the delegate of the views it shows. Those views call
 * back through the overridden methods, and the private helpers work on the shared members at the
 * end: the ids of the video, two comment lists with one page position, and pointers to the parts.
 * BaseViewController must stay first in the base list, because moc expects the QObject base there.
 */
#pragma once

#include "core/shell/WeakDelegate.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "playback/DoSendGiftCustomViewdelegate.h"
#include "playback/GiftSenderCustomViewdelegate.h"
#include "playback/PersonHomepageViewControllerdelegate.h"
#include "playback/VedioCommentTableViewCelldelegate.h"
#include "playback/VedioDetailTableViewCelldelegate.h"
#include "playback/VedioDetailViewControllerdelegate.h"
#include "playback/VideoDetailShareViewDelegate.h"

#include "platform/ui/RotatingImageView.h"
#include "platform/ui/TextView.h"
#include "playback/CommentInfoModel.h"
#include "playback/CommentTypeView.h"
#include "playback/DoSendGiftCustomView.h"
#include "playback/QeEmojiView.h"
#include "playback/iscomOrignFriendDelegate.h"
#include "playback/GiftSenderCustomView.h"
#include "playback/VedioDetailNodataView.h"
#include "playback/VedioDetailTableViewCell.h"
#include "playback/ZELPlayer.h"

#include <QPointer>
#include <memory>

// A declaration is enough for the raw pointers below. The card, player and overlay types held in a
// QPointer are also included in full above, since an inline getter that turns a QPointer into a
// plain pointer casts from QObject and needs the complete class.
class DoSendGiftCustomView;
class GiftSenderCustomView;
class PlayerButton;
class QLabel;
class QPushButton;
class RefreshFooter;
class RotatingImageView;
class SLButton;
class TableView;
class VedioDetailNodataView;
class VedioDetailTableViewCell;
class VedioListModel;
class VideoDetailShareView;
class ZELPlayer;

// One video: its info row (uploader, the video played inline, likes, gifts, follow) and its
// comments. Open it with the list's item (only the video id is needed; everything else is
// reloaded at every appearance) and push it; what it learns is written back into that item.
class VedioDetailViewController : public BaseViewController,
                                  public TableViewDataSource,
                                  public VedioDetailTableViewCelldelegate,
                                  public VedioCommentTableViewCelldelegate,
                                  public GiftSenderCustomViewdelegate,
                                  public DoSendGiftCustomViewdelegate,
                                  public VideoDetailShareViewDelegate,
                                  public PersonHomepageViewControllerdelegate,
                                  public CommentTypeViewdelegate,
                                  public QeEmojiViewDelegate,
                                  public iscomOrignFriendDelegate {
    Q_OBJECT
public:
    static constexpr int commentHeaderHeight = 34;
    static constexpr qint64 playerFadeMs = 300;

    // The model may be left out; model() then makes an empty one, so read it through that method
    // and not through model_, which can still be null.
    explicit VedioDetailViewController(std::shared_ptr<VedioListModel> model = {}, QWidget* parent = nullptr);
    ~VedioDetailViewController() override;

    // Made empty on first read when the opener set none.
    std::shared_ptr<VedioListModel> model();
    // Only swaps the pointer. It loads nothing, and the ids and addresses held in the other
    // members stay as they were.
    void setModel(std::shared_ptr<VedioListModel> model) { model_ = std::move(model); }
    // Held weakly, so test the delegate for null before each use.
    void setDelegate(VedioDetailViewControllerdelegate* delegate) { delegate_.set(delegate); }

    void loadDataOfInfon();
    // Asks for comment page `page_index` of the current type (0 all comments, 1 star comments).
    void loadDataOfNormalandVipComment();
    void CommentTypeViewdelegateChangeCommentType(bool vip) override;
    void shoutDownCommentTypeView() override;
    // The header's arrow: the comment type pop-up over the window.
    void seacherTypeChange();
    // Null once the pop-up has been destroyed, as it is held in a QPointer.
    CommentTypeView* commentView() const { return commentView_; }
    // Reply mode, set by an opener before the screen is shown: "person" and the comment.
    void setIsCommentForVedoe(const QString& mode) { isCommentForVedoe_ = mode; }
    // A reference to the member itself, so an opener fills in the comment to answer in place,
    // together with setIsCommentForVedoe.
    CommentInfoModel& Commentmodel() { return Commentmodel_; }
    void thePopUpKeyboard();
    void sendCommentClick();
    void tapHiddenallHiddenView();
    // The smiley in the comment bar: the emoji keyboard in place of the system one, and back.
    void emojiClickAction();
    // The keyboard calls an emojiView overload only when the matching answer is true, so turning
    // either to false silences that key.
    bool answersDidSelectEmoji() const override { return true; }
    bool answersDidPressDeleteButton() const override { return true; }
    // The two overloads differ only in the type of the second argument: a QString means a face, a
    // QPushButton pointer means delete. A bare nullptr would choose the delete overload.
    void emojiView(QeEmojiView* view, const QString& didSelectEmoji) override;
    void emojiView(QeEmojiView* view, QPushButton* didPressDeleteButton) override;
    QeEmojiView* emojiKeyboard() const { return emojiKeyboard_; }
    // The @ in the comment box: the friend picker, whose picks are mentioned in the comment.
    void aitMyFrend();
    void sendOrignFriendModel(const QList<std::shared_ptr<PersonsetInfoModel>>& friends) override;
    QStringList aitArray() const { return aitArray_; }
    // Only the viewer's own comments can be deleted.
    bool canEditRow(const IndexPath& path) const;
    // The confirmed "删除" of a row: it leaves the list at once and the server is told.
    void commitDeleteRow(const IndexPath& path);
    // Takes the comment's id and not its row, since row numbers shift as soon as a comment leaves
    // the list.
    void deleteRequest(const QString& commentId);
    QPushButton* emojiButton() const { return emojiButton_; }
    void rightBtnClick();
    void backBtnOfImage();
    void tapHiddenOrNO();

    // VedioDetailTableViewCelldelegate
    void btnClickWithTag(QAbstractButton* button) override;
    // Comes without an id, so the user has to be taken from what the screen holds, unlike
    // enterPerson below, which is given one.
    void enterToPerson() override;
    void playerVedio() override;
    // Not an override: the cell leaves its follow button, likeBtn(), to the screen, which has to
    // connect it itself.
    void likeBtnClick(SLButton* button);
    // VedioCommentTableViewCelldelegate
    void enterPerson(const QString& userId) override;
    // PersonHomepageViewControllerdelegate
    void putAtentionState(const QString& state) override;
    // Gift cards
    void doGiftshutDownView() override;
    void sendGiftSuccess() override;
    void shutDownView() override;
    void loadVedioState(const QString& state) override;
    // VideoDetailShareViewDelegate
    void deletVideoFromVideoListWith(const std::optional<IndexPath>& indexPath) override;

    // Parts, for tests.
    bool vedioIsOk() const { return vedioIsOk_; }
    QString noteStr() const { return noteStr_; }
    QString videoUri() const { return video_uri_; }
    TableView* tableView() const { return tableView_; }
    // Null when there is no player, and again as soon as the player is destroyed; the same holds
    // for the other getters here that read a QPointer.
    ZELPlayer* zelPlayer() const { return zelPlayer_; }
    VedioDetailTableViewCell* infoCell() const;
    VedioDetailNodataView* nodataView() const { return nodataView_; }
    VideoDetailShareView* shareView() const { return shareView_; }
    QWidget* hiddenView() const { return hiddenView_; }
    DoSendGiftCustomView* dogiftSenderView() const { return dogiftSenderView_; }
    GiftSenderCustomView* giftSenderView() const { return giftSenderView_; }
    RotatingImageView* sendGiftSucsess() const { return sendGiftSucsess_; }
    int commentType() const { return commentType_; }
    int pageIndex() const { return page_index_; }
    // Refers to the live list, which changes as comments load or are deleted. Copy it to keep a
    // fixed state.
    const QList<CommentInfoModel>& dataArray() const { return dataArray_; }
    const QList<CommentInfoModel>& VipArray() const { return VipArray_; }
    QString isCommentForVedoe() const { return isCommentForVedoe_; }
    QLabel* commentNumberLabel() const { return commentNumberLabel_; }
    // "总评论 %@" or "大咖评论 %@" with the count of the last reply ("%.1lf万" above 100000).
    QString commentHeaderText() const;
    // This pointer and the next two start as null and are usable only once the bar's parts have
    // been made.
    TextView* textFile() const { return textFile_; }
    QLabel* placeHoder() const { return placeHoder_; }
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
    // Can run many times for one viewDidLoad, so work placed here must bear being repeated.
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // A key missing from the reply's map reads as an invalid QVariant, which converts to an empty
    // string or zero and raises no error.
    void takeVideoInfo(const QVariantMap& reply);
    void takeComments(const QVariantMap& reply);
    // Returns a reference, so appending or removing through it changes the screen's own list;
    // storing the result in a plain QList would edit a copy.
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
    // The caller names the delegate of the pushed page. This class implements that interface
    // itself, through putAtentionState.
    void pushPerson(const QString& userId, PersonHomepageViewControllerdelegate* delegate);

    // Shared with the opener, which is how the values written back here show up in its list.
    std::shared_ptr<VedioListModel> model_;
    WeakDelegate<VedioDetailViewControllerdelegate> delegate_;
    QString noteStr_;
    QString cover_uri_;
    QString upload_user_id_;
    QString video_id_;
    QString video_uri_;
    // False until set, so the video does not count as playable before its information has been
    // read.
    bool vedioIsOk_ = false;
    // Parts held in a QPointer may be destroyed while the screen lives on, and the pointer then
    // turns null by itself. Test it at each use, above all in a callback that runs later.
    QPointer<ZELPlayer> zelPlayer_;
    QPointer<VedioDetailTableViewCell> currentCell_;
    // A raw pointer gets no notice of a deletion, so the table has to live as long as it is used
    // here.
    TableView* tableView_ = nullptr;
    VideoDetailShareView* shareView_ = nullptr;
    QPointer<QWidget> hiddenView_;
    QPointer<DoSendGiftCustomView> dogiftSenderView_;
    QPointer<GiftSenderCustomView> giftSenderView_;
    QPointer<RotatingImageView> sendGiftSucsess_;
    QPointer<VedioDetailNodataView> nodataView_;

    int commentType_ = 0;
    // One position serves both lists, so it is only meaningful together with commentType_; a page
    // number reached for one type says nothing about the other.
    int page_index_ = 0;
    QList<CommentInfoModel> dataArray_;
    QList<CommentInfoModel> VipArray_;
    // Kept as text, so convert it before comparing it with a limit: as strings, "9" sorts after
    // "100000".
    QString commentNum_;
    QString totalCommentNumber_;
    // Holds only the mode; which comment is answered is in Commentmodel_, so the two have to be
    // set together.
    QString isCommentForVedoe_;
    CommentInfoModel Commentmodel_;
    RefreshFooter* footer_ = nullptr;
    QPointer<QWidget> detailHeaderView_;
    QPointer<QLabel> commentNumberLabel_;
    QPointer<CommentTypeView> commentView_;
    QWidget* bottomView_ = nullptr;
    TextView* textFile_ = nullptr;
    QLabel* placeHoder_ = nullptr;
    QWidget* allHiddenView_ = nullptr;
    QPushButton* emojiButton_ = nullptr;
    // In a QPointer, unlike the bar's other parts, so a keyboard that has been deleted reads as
    // null here.
    QPointer<QeEmojiView> emojiKeyboard_;
    QStringList aitArray_;
    void removeEmojiKeyboard();
    void setBarBottom(int bottom);
};
