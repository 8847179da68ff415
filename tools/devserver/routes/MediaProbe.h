#pragma once

#include <QByteArray>
#include <optional>

// What an object put in the store holds, read from its bytes rather than taken from what the
// uploader says: a clip is probed with FFmpeg, a picture is known by its first bytes.
class MediaProbe {
public:
    // The length in seconds of a video: a container FFmpeg reads, not a still picture's, with a
    // moving-picture stream and a length; none for anything else.
    static std::optional<double> videoSeconds(const QByteArray& bytes);
    // Whether `bytes` start as a picture the app sends (its covers and avatars: JPEG or PNG).
    static bool isPicture(const QByteArray& bytes);
};
