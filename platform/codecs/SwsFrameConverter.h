#pragma once

#include "platform/media/MediaCodecs.h"

struct SwsContext;

// Decoded frames to pictures with libswscale, keeping its scaler between frames of one size.
class SwsFrameConverter : public MediaCodecs::FrameConverter {
public:
    SwsFrameConverter() = default;
    ~SwsFrameConverter() override;
    SwsFrameConverter(const SwsFrameConverter&) = delete;
    SwsFrameConverter& operator=(const SwsFrameConverter&) = delete;

    QImage toImage(const QVideoFrame& frame) override;

private:
    SwsContext* context_ = nullptr;
};
