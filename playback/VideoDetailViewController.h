#pragma once

#include "core/shell/WeakDelegate.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "playback/CommentTypePopupView.h"
#include "playback/CommentTypePopupViewDelegate.h"
#include "playback/PersonHomePageViewControllerDelegate.h"
#include "playback/VideoCommentTableViewCellDelegate.h"
#include "playback/VideoDetailNoDataView.h"
#include "playback/VideoDetailTableViewCellDelegate.h"
#include "playback/VideoDetailViewControllerDelegate.h"
#include "playback/VideoSharePanelViewDelegate.h"

#include <QLabel>
#include <QPointer>
#include <memory>

class AnchoredBubble;
class CommentHintGate;
class CommentInfoModel;
class CommentInputBar;
class DetailKeyboardSlide;
class DetailPlayerHost;
class GiftCardOverlay;
class LoadingButton;
class RefreshFooter;
class TableView;
class VideoCommentLists;
class VideoDetailTableViewCell;
class VideoInfoLoader;
class VideoListModel;
class VideoRecordActions;
class VideoSharePanelView;
struct TypedComment;

// One video: its info row (uploader, the video played inline, likes, gifts, follow) and its
// comments. Open it with the list's item (only the video id is needed; everything else is
// reloaded at every appearance) and push it; what it learns is written back into that item.
// The screen ties together its parts: the comment lists, the comment bar, the gift cards, the
// player host and the like, follow and play-count actions.
class VideoDetailViewController : public BaseViewController,
                                  public TableViewDataSource,
                                  public VideoDetailTableViewCellDelegate,
                                  public VideoCommentTableViewCellDelegate,
                                  public VideoSharePanelViewDelegate,
                                  public PersonHomePageViewControllerDelegate,
                                  public CommentTypePopupViewDelegate {
    Q_OBJECT
public:
    explicit VideoDetailViewController(std::shared_ptr<VideoListModel> model = {}, QWidget* parent = nullptr);
    ~VideoDetailViewController() override;

    // Made empty on first read when the opener set none.
    std::shared_ptr<VideoListModel> model();
    void setModel(std::shared_ptr<VideoListModel> model) { model_ = std::move(model); }
    void setDelegate(VideoDetailViewControllerDelegate* delegate) { delegate_.set(delegate); }
    // Reply mode, set by an opener before the screen is shown: "person" and the comment.
    void setIsCommentOnVideo(const QString& mode);
    CommentInfoModel& commentModel();

    void loadVideoInfo();
    // The header's arrow: the comment type pop-up over the window.
    void commentTypeChanged();
    void commentTypeChosen(bool vip) override;
    void closeCommentTypePopup() override;
    // Only the viewer's own comments can be deleted.
    bool canEditRow(const IndexPath& path) const;
    // The confirmed "删除" of a row: it leaves the list at once and the server is told.
    void commitDeleteRow(const IndexPath& path);
    void rightBtnClick();
    void backBtnOfImage();

    // VideoDetailTableViewCellDelegate
    void btnClickWithTag(QAbstractButton* button) override;
    void enterToPerson() override;
    void playerVideo() override;
    void likeBtnClick(LoadingButton* button);
    // VideoCommentTableViewCellDelegate
    void enterPerson(const QString& userId) override;
    // PersonHomePageViewControllerDelegate
    void followStateChanged(const QString& state) override;
    // VideoSharePanelViewDelegate
    void removeVideo(const std::optional<IndexPath>& indexPath) override;

    // Parts, for tests.
    bool videoIsOk() const { return videoIsOk_; }
    VideoInfoLoader* videoInfo() const { return videoInfo_; }
    TableView* tableView() const { return tableView_; }
    VideoDetailTableViewCell* infoCell() const;
    VideoDetailNoDataView* noDataView() const { return noDataView_; }
    VideoSharePanelView* shareView() const { return shareView_; }
    CommentTypePopupView* commentView() const { return commentView_; }
    QLabel* commentNumberLabel() const { return commentNumberLabel_; }
    VideoCommentLists* comments() const { return comments_; }
    CommentInputBar* commentBar() const { return commentBar_; }
    GiftCardOverlay* giftCards() const { return giftCards_; }
    AnchoredBubble* commentHint() const { return commentHint_; }
    DetailPlayerHost* playerHost() const { return playerHost_; }

    // TableViewDataSource
    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;
    QWidget* viewForHeader(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& path) override;
    bool canDeleteRow(TableView& table, const IndexPath& path) override;
    void commitDeleteRow(TableView& table, const IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void connectParts();
    void buildShareButton();
    void buildTable();
    void videoInfoLoaded();
    void showUnavailable(const QString& videoState);
    void commentPageTaken();
    void sendComment(const TypedComment& draft);
    void commentAnswered(bool accepted);
    void pushFriendPicker();
    void showCommentHint(const QString& type);
    bool requireLogin();
    void pushPerson(const QString& userId, PersonHomePageViewControllerDelegate* delegate);

    std::shared_ptr<VideoListModel> model_;
    WeakDelegate<VideoDetailViewControllerDelegate> delegate_;
    bool videoIsOk_ = false;

    VideoInfoLoader* videoInfo_;
    VideoCommentLists* comments_;
    CommentInputBar* commentBar_;
    GiftCardOverlay* giftCards_;
    DetailPlayerHost* playerHost_;
    VideoRecordActions* recordActions_;
    DetailKeyboardSlide* keyboardSlide_;

    TableView* tableView_ = nullptr;
    RefreshFooter* footer_ = nullptr;
    VideoSharePanelView* shareView_ = nullptr;
    QPointer<VideoDetailNoDataView> noDataView_;
    QPointer<QLabel> commentNumberLabel_;
    QPointer<QWidget> detailHeaderView_;
    AnchoredBubble* commentHint_;
    CommentHintGate* commentHintGate_ = nullptr;
    QPointer<CommentTypePopupView> commentView_;
};
