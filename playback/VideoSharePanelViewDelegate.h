#pragma once

#include "platform/ui/IndexPath.h"

#include <optional>

// What the video share panel tells its host after the server deleted the video.
class VideoSharePanelViewDelegate {
public:
    virtual ~VideoSharePanelViewDelegate() = default;
    virtual bool answersDeleteVideo() const { return true; }
    // The index path of the last fill (absent when the host gave none).
    virtual void removeVideo(const std::optional<IndexPath>& indexPath) = 0;
};
