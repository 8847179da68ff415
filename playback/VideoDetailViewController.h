#pragma once

#include "core/ui/BaseViewController.h"
#include "playback/VideoDetailNoDataView.h"
#include "playback/VideoDetailViewControllerDelegate.h"

#include <QLabel>
#include <QPointer>
#include <memory>

class AnchoredBubble;
class CommentInfoModel;
class CommentInputBar;
class CommentTypeChooser;
class CommentTypePopupView;
class DetailCommentHint;
class DetailKeyboardSlide;
class DetailPlayerHost;
class GiftCardOverlay;
class RefreshFooter;
class TableView;
class VideoCommentLists;
class VideoDetailInfoActions;
class VideoDetailSharing;
class VideoDetailTableSource;
class VideoDetailTableViewCell;
class VideoInfoLoader;
class VideoListModel;
class VideoSharePanelView;
struct TypedComment;

// One video: its info row (uploader, the video played inline, likes, gifts, follow) and its
// comments. Open it with the list's item (only the video id is needed; everything else is
// reloaded at every appearance) and push it; what it learns is written back into that item.
// The screen ties together its parts: the video info, the rows (VideoDetailTableSource) and what
// they ask for (VideoDetailInfoActions), the comment lists, bar, type chooser and hint, the gift
// cards, the player host and the share panel.
class VideoDetailViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit VideoDetailViewController(std::shared_ptr<VideoListModel> model = {}, QWidget* parent = nullptr);
    ~VideoDetailViewController() override;

    // Made empty on first read when the opener set none.
    std::shared_ptr<VideoListModel> model();
    void setModel(std::shared_ptr<VideoListModel> model) { model_ = std::move(model); }
    void setDelegate(VideoDetailViewControllerDelegate* delegate);
    // Reply mode, set by an opener before the screen is shown: "person" and the comment.
    void setIsCommentOnVideo(const QString& mode);
    CommentInfoModel& commentModel();

    void loadVideoInfo();
    // True when signed in; else the login screen comes up.
    bool requireLogin();

    // Parts, for tests.
    bool videoIsOk() const { return videoIsOk_; }
    VideoInfoLoader* videoInfo() const { return videoInfo_; }
    TableView* tableView() const { return tableView_; }
    VideoDetailTableViewCell* infoCell() const;
    VideoDetailTableSource* rows() const { return rows_; }
    VideoDetailInfoActions* infoActions() const { return infoActions_; }
    VideoDetailNoDataView* noDataView() const { return noDataView_; }
    VideoDetailSharing* sharing() const { return sharing_; }
    VideoSharePanelView* shareView() const;
    CommentTypeChooser* commentTypes() const { return commentTypes_; }
    CommentTypePopupView* commentView() const;
    QLabel* commentNumberLabel() const;
    VideoCommentLists* comments() const { return comments_; }
    CommentInputBar* commentBar() const { return commentBar_; }
    GiftCardOverlay* giftCards() const { return giftCards_; }
    AnchoredBubble* commentHint() const;
    DetailPlayerHost* playerHost() const { return playerHost_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void connectParts();
    void buildTable();
    void videoInfoLoaded();
    void showUnavailable(const QString& videoState);
    void commentPageTaken();
    void sendComment(const TypedComment& draft);
    void commentAnswered(bool accepted);
    void pushFriendPicker();

    std::shared_ptr<VideoListModel> model_;
    bool videoIsOk_ = false;

    VideoInfoLoader* videoInfo_;
    VideoCommentLists* comments_;
    CommentInputBar* commentBar_;
    GiftCardOverlay* giftCards_;
    DetailPlayerHost* playerHost_;
    DetailKeyboardSlide* keyboardSlide_;
    VideoDetailInfoActions* infoActions_;
    VideoDetailTableSource* rows_;
    CommentTypeChooser* commentTypes_;
    DetailCommentHint* commentHint_;
    VideoDetailSharing* sharing_;

    TableView* tableView_ = nullptr;
    RefreshFooter* footer_ = nullptr;
    QPointer<VideoDetailNoDataView> noDataView_;
};
