#pragma once

#include "core/model/VedioListModel.h"
#include "core/shell/WeakDelegate.h"
#include "platform/services/ShareClient.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "playback/VideoDetailShareViewDelegate.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>


// The bottom sheet that shares a video to the installed social apps, copies its web link,
// reports it, or deletes the user's own video. It closes itself after every choice.
class VideoDetailShareView : public QWidget, public CollectionViewDataSource {
    Q_OBJECT
public:
    explicit VideoDetailShareView(const QRect& frame, QWidget* parent = nullptr);

    void setDelegate(VideoDetailShareViewDelegate* delegate) { delegate_.set(delegate); }

    // `own` is "YES" for the user's own video. Every fill starts afresh.
    void creatShareViewWith(const QString& own, std::shared_ptr<VedioListModel> video,
                            std::optional<IndexPath> index = std::nullopt);
    void cancleShareAction();
    void getImageFromURL(const QString& url);

    // "http://<app server>/lumekoh5/shi.html?id=<video id>".
    static QString webLink(const QString& videoId);

    VedioListModel& videoDetaillModel();
    std::optional<IndexPath> shareIndexPath() const { return shareIndexPath_; }
    QStringList shareTitleArray() const { return shareTitleArray_; }
    QStringList shareimgArray() const { return shareimgArray_; }
    QImage shareImg() const { return shareImg_; }
    QString shareImgUrl() const { return shareImgUrl_; }
    QString shareContent() const { return shareContent_; }
    std::optional<ShareClient::LinkResource> shareModeltype() const { return shareModeltype_; }
    QWidget* sheet() const { return sheet_; }
    QWidget* dimLayer() const { return dimLayer_; }
    QPushButton* cancleBtn() const { return cancleBtn_; }
    QPushButton* deleBtn() const { return deleBtn_; }
    CollectionView* shareCollectionView() const { return shareCollectionView_; }

    int numberOfItems(CollectionView& view, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut(bool own);
    void pick(const QString& title);
    QString noteText() const;
    void shareTo(ShareClient::Platform platform, const QString& text, const QImage& image,
                 std::optional<ShareClient::LinkResource> link);
    static void startShare(QPointer<VideoDetailShareView> self, ShareClient::Platform platform, const QString& text,
                           const QImage& image, std::optional<ShareClient::LinkResource> link);
    void shareToWeibo();
    void handleResult(ShareClient::Platform platform, int code);
    void reportVideo();
    void deleteVideo();

    WeakDelegate<VideoDetailShareViewDelegate> delegate_;
    std::shared_ptr<VedioListModel> videoDetaillModel_;
    std::optional<IndexPath> shareIndexPath_;
    QStringList shareTitleArray_;
    QStringList shareimgArray_;
    QImage shareImg_;
    QString shareImgUrl_;
    QString shareContent_;
    std::optional<ShareClient::LinkResource> shareModeltype_;

    QPointer<QWidget> sheet_;
    QPointer<QPushButton> deleBtn_;
    QPointer<QWidget> dimLayer_;
    QPointer<QPushButton> cancleBtn_;
    QPointer<CollectionView> shareCollectionView_;
};
