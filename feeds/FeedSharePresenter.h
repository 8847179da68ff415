#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>
#include <memory>
#include <optional>

class VideoListModel;
class VideoSharePanelView;

// How the home feeds put up the video share panel: filled afresh for the item, over the whole
// window. `own` offers deleting the user's own video.
class FeedSharePresenter {
public:
    static void present(VideoSharePanelView* panel, bool own, const std::shared_ptr<VideoListModel>& item,
                        std::optional<IndexPath> index = std::nullopt);
};
