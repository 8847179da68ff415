#pragma once

#include "platform/media/MediaInfo.h"
#include "platform/media/MergePlan.h"
#include "platform/media/MergeSettings.h"
#include "platform/media/TestPatternClip.h"

#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QVideoFrame;

// FFmpeg's side of the media layer: reading, decoding and writing movie files. It is a module of
// its own, loaded when first needed: FFmpeg brings well over a hundred shared libraries, and
// loading them all before the first frame more than doubled the app's cold start. The calls are
// safe on any thread.
class MediaCodecs {
public:
    // A merge as MergePlan worked it out: the files with video, the filter graph and the side.
    struct MergeJob {
        QList<MergePlan::Input> inputs;
        QString filterText;
        int side = 0;
    };

    // Decoded frames to pictures; it keeps its scaler between frames, so one per player.
    class FrameConverter {
    public:
        virtual ~FrameConverter() = default;
        // A null picture for a frame that cannot be mapped or has a layout we do not know.
        virtual QImage toImage(const QVideoFrame& frame) = 0;
    };

    virtual ~MediaCodecs() = default;
    // Nothing when the file cannot be read as media.
    virtual std::optional<MediaInfo> probe(const QString& path) = 0;
    // The first picture at or after `seconds`, turned upright; a null image when there is none.
    virtual QImage frameAt(const QString& path, double seconds) = 0;
    // False with the reason in `error`; nothing is left at `output` then.
    virtual bool merge(const MergeJob& job, const MergeSettings& settings, const QString& output, QString& error) = 0;
    virtual bool writeTestPattern(const QString& path, const TestPatternClip& clip, QString& error) = 0;
    // Nothing where the codecs are missing.
    virtual std::unique_ptr<FrameConverter> frameConverter() = 0;

    // The module's codecs, loaded by the first call. Where the module cannot be loaded, codecs
    // that fail every call, saying why.
    static MediaCodecs& loaded();
};

// The module's one entry point, "lumekoMediaCodecs".
using MediaCodecsEntry = MediaCodecs* (*)();
