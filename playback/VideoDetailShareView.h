#pragma once

#include "core/model/VedioListModel.h"
#include "core/shell/WeakDelegate.h"
#include "playback/SharePanelView.h"
#include "playback/VideoDetailShareViewDelegate.h"

#include <memory>

// The bottom sheet that shares a video to the installed social apps, copies its web link,
// reports it, or deletes the user's own video. It closes itself after every choice.
class VideoDetailShareView : public SharePanelView {
    Q_OBJECT
public:
    explicit VideoDetailShareView(const QRect& frame, QWidget* parent = nullptr);

    void setDelegate(VideoDetailShareViewDelegate* delegate) { delegate_.set(delegate); }

    // `own` is "YES" for the user's own video. Every fill starts afresh.
    void creatShareViewWith(const QString& own, std::shared_ptr<VedioListModel> video,
                            std::optional<IndexPath> index = std::nullopt);

    // "http://<app server>/lumekoh5/shi.html?id=<video id>".
    static QString webLink(const QString& videoId);

    VedioListModel& videoDetaillModel();
    std::optional<IndexPath> shareIndexPath() const { return shareIndexPath_; }
    QString shareContent() const { return shareContent_; }
    std::optional<ShareClient::LinkResource> shareModeltype() const { return shareModeltype_; }

protected:
    void pick(const QString& title) override;
    void deleteTapped() override;

private:
    QString noteText();
    void reportVideo();

    WeakDelegate<VideoDetailShareViewDelegate> delegate_;
    std::shared_ptr<VedioListModel> videoDetaillModel_;
    std::optional<IndexPath> shareIndexPath_;
    QString shareContent_;
    std::optional<ShareClient::LinkResource> shareModeltype_;
};
