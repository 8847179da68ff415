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
#include "playback/DoSendGiftCustomView.h"
#include "playback/GiftSenderCustomView.h"
#include "playback/VedioDetailNodataView.h"
#include "playback/VedioDetailTableViewCell.h"
#include "playback/ZELPlayer.h"

#include <QPointer>
#include <memory>

class DoSendGiftCustomView;
class GiftSenderCustomView;
class QPushButton;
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
                                  public PersonHomepageViewControllerdelegate {
    Q_OBJECT
public:
    static constexpr int commentHeaderHeight = 34;
    static constexpr qint64 playerFadeMs = 300;

    explicit VedioDetailViewController(std::shared_ptr<VedioListModel> model = {}, QWidget* parent = nullptr);
    ~VedioDetailViewController() override;

    // Made empty on first read when the opener set none.
    std::shared_ptr<VedioListModel> model();
    void setModel(std::shared_ptr<VedioListModel> model) { model_ = std::move(model); }
    void setDelegate(VedioDetailViewControllerdelegate* delegate) { delegate_.set(delegate); }

    void loadDataOfInfon();
    void rightBtnClick();
    void backBtnOfImage();
    void tapHiddenOrNO();

    // VedioDetailTableViewCelldelegate
    void btnClickWithTag(QAbstractButton* button) override;
    void enterToPerson() override;
    void playerVedio() override;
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
    ZELPlayer* zelPlayer() const { return zelPlayer_; }
    VedioDetailTableViewCell* infoCell() const;
    VedioDetailNodataView* nodataView() const { return nodataView_; }
    VideoDetailShareView* shareView() const { return shareView_; }
    QWidget* hiddenView() const { return hiddenView_; }
    DoSendGiftCustomView* dogiftSenderView() const { return dogiftSenderView_; }
    GiftSenderCustomView* giftSenderView() const { return giftSenderView_; }
    RotatingImageView* sendGiftSucsess() const { return sendGiftSucsess_; }

    // TableViewDataSource
    int numberOfSections(TableView& table) override;
    int numberOfRows(TableView& table, int section) override;
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override;
    qreal heightForRow(TableView& table, const IndexPath& path) override;
    qreal heightForHeader(TableView& table, int section) override;
    qreal heightForFooter(TableView& table, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void takeVideoInfo(const QVariantMap& reply);
    void loadComments();
    void addvideoplaycount();
    void doPraiseByID(QAbstractButton* button);
    void openSendGiftCard();
    void openGiftSendersCard();
    QWidget* newHiddenView();
    void addTapAreas(int cardHeight);
    void removeGiftOverlay();
    void fullScreenChanged(QAbstractButton* button);
    void returnIntoCell();
    void fadeOutPlayer();
    void releasePlayer();
    void observePlayer();
    bool requireLogin();
    void pushPerson(const QString& userId, PersonHomepageViewControllerdelegate* delegate);

    std::shared_ptr<VedioListModel> model_;
    WeakDelegate<VedioDetailViewControllerdelegate> delegate_;
    QString noteStr_;
    QString cover_uri_;
    QString upload_user_id_;
    QString video_id_;
    QString video_uri_;
    bool vedioIsOk_ = false;
    QPointer<ZELPlayer> zelPlayer_;
    QPointer<VedioDetailTableViewCell> currentCell_;
    TableView* tableView_ = nullptr;
    VideoDetailShareView* shareView_ = nullptr;
    QPointer<QWidget> hiddenView_;
    QPointer<DoSendGiftCustomView> dogiftSenderView_;
    QPointer<GiftSenderCustomView> giftSenderView_;
    QPointer<RotatingImageView> sendGiftSucsess_;
    QPointer<VedioDetailNodataView> nodataView_;
};
