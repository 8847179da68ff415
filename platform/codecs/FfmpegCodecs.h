#pragma once

#include "platform/media/MediaCodecs.h"

// The media codecs on FFmpeg's libraries: what the codecs module hands out.
class FfmpegCodecs : public MediaCodecs {
public:
    std::optional<MediaInfo> probe(const QString& path) override;
    QImage frameAt(const QString& path, double seconds) override;
    bool merge(const MergeJob& job, const MergeSettings& settings, const QString& output, QString& error) override;
    bool writeTestPattern(const QString& path, const TestPatternClip& clip, QString& error) override;
    std::unique_ptr<FrameConverter> frameConverter() override;
};
