#pragma once

#include "core/model/VideoListModel.h"
#include "core/shell/WeakDelegate.h"
#include "playback/VideoSharePanelViewDelegate.h"
#include "shared/SharePanelView.h"

#include <memory>

// The bottom sheet that shares a video to the installed social apps, copies its web link,
// reports it, or deletes the user's own video. It closes itself after every choice.
class VideoSharePanelView : public SharePanelView {
    Q_OBJECT
public:
    explicit VideoSharePanelView(const QRect& frame, QWidget* parent = nullptr);

    void setDelegate(VideoSharePanelViewDelegate* delegate) { delegate_.set(delegate); }

    // `own` offers deleting the video: the user's own. Every fill starts afresh.
    void fill(bool own, std::shared_ptr<VideoListModel> video, std::optional<IndexPath> index = std::nullopt);

    // "http://<app server>/lumekoh5/shi.html?id=<video id>".
    static QString webLink(const QString& videoId);

    VideoListModel& videoDetailModel();
    std::optional<IndexPath> shareIndexPath() const { return shareIndexPath_; }
    QString shareContent() const { return shareContent_; }
    std::optional<ShareClient::LinkResource> shareKind() const { return shareKind_; }

protected:
    void pick(const QString& title) override;
    void deleteTapped() override;

private:
    QString noteText();
    void reportVideo();

    WeakDelegate<VideoSharePanelViewDelegate> delegate_;
    std::shared_ptr<VideoListModel> videoDetailModel_;
    std::optional<IndexPath> shareIndexPath_;
    QString shareContent_;
    std::optional<ShareClient::LinkResource> shareKind_;
};
