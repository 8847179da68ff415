#pragma once

#include "platform/ui/IndexPath.h"

#include <optional>

// What the video share panel tells its host after the server deleted the video.
class VideoDetailShareViewDelegate {
public:
    virtual ~VideoDetailShareViewDelegate() = default;
    virtual bool answersDeletVideo() const { return true; }
    // The index path of the last fill (absent when the host gave none).
    virtual void deletVideoFromVideoListWith(const std::optional<IndexPath>& indexPath) = 0;
};
