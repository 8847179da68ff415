#pragma once

#include "platform/media/MediaInfo.h"

#include <optional>

// Reads a movie file's duration, tracks, size and display turn. Safe on any thread.
class MediaProbe {
public:
    // Nothing when the file cannot be read as media.
    static std::optional<MediaInfo> probe(const QString& path);
};
