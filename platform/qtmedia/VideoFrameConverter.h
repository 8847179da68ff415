#pragma once

#include "platform/media/MediaCodecs.h"

#include <QImage>
#include <memory>

class QVideoFrame;

// Turns decoded frames into pictures on the CPU, with libswscale from the codecs module. QVideoFrame::toImage() makes
// an OpenGL context for its conversion wherever the platform offers one; on an X display with
// software OpenGL under load that context stalled the GStreamer pipeline after its first frame
// ("Internal data stream error"). Mapping the frame and converting it here needs no GPU and
// behaves the same off screen, on X with OpenGL and without.
class VideoFrameConverter {
public:
    VideoFrameConverter() = default;
    ~VideoFrameConverter() = default;
    VideoFrameConverter(const VideoFrameConverter&) = delete;
    VideoFrameConverter& operator=(const VideoFrameConverter&) = delete;

    // A null picture for a frame that cannot be mapped or has a layout we do not know.
    QImage toImage(const QVideoFrame& frame);

private:
    std::unique_ptr<MediaCodecs::FrameConverter> converter_;
};
