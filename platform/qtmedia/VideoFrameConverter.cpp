#include "platform/qtmedia/VideoFrameConverter.h"

QImage VideoFrameConverter::toImage(const QVideoFrame& frame)
{
    // The codecs load with the first frame shown, not with the player.
    if (!converter_)
        converter_ = MediaCodecs::loaded().frameConverter();
    return converter_ ? converter_->toImage(frame) : QImage();
}
