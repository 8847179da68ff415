#pragma once

#include "core/shell/WeakDelegate.h"
#include "platform/ui/OwnedOverlay.h"
#include "playback/VideoDetailViewControllerDelegate.h"
#include "playback/VideoSharePanelView.h"
#include "playback/VideoSharePanelViewDelegate.h"

#include <QObject>

class VideoDetailViewController;

// The detail screen's share button and its panel over the window. When the viewer deletes
// their own video there, the list that opened the screen reloads and the screen closes.
class VideoDetailSharing : public QObject, public VideoSharePanelViewDelegate {
    Q_OBJECT
public:
    explicit VideoDetailSharing(VideoDetailViewController* screen);

    void setDelegate(VideoDetailViewControllerDelegate* delegate) { delegate_.set(delegate); }
    // Makes the panel and puts the share button on the screen's navigation bar.
    void build();
    void openSharePanel();
    VideoSharePanelView* panel() const { return panel_.get(); }

    // VideoSharePanelViewDelegate
    void removeVideo(const std::optional<IndexPath>& indexPath) override;

private:
    VideoDetailViewController* screen_;
    WeakDelegate<VideoDetailViewControllerDelegate> delegate_;
    OwnedOverlay<VideoSharePanelView> panel_;
};
