#include "platform/codecs/SwsFrameConverter.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <array>
#include <optional>

extern "C" {
#include <libswscale/swscale.h>
}

namespace {
struct Layout {
    AVPixelFormat format;
    bool swapChroma;  // YV12 keeps V before U
};

std::optional<Layout> layoutOf(QVideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case QVideoFrameFormat::Format_YUV420P:
        return Layout{AV_PIX_FMT_YUV420P, false};
    case QVideoFrameFormat::Format_YV12:
        return Layout{AV_PIX_FMT_YUV420P, true};
    case QVideoFrameFormat::Format_YUV422P:
        return Layout{AV_PIX_FMT_YUV422P, false};
    case QVideoFrameFormat::Format_NV12:
        return Layout{AV_PIX_FMT_NV12, false};
    case QVideoFrameFormat::Format_NV21:
        return Layout{AV_PIX_FMT_NV21, false};
    case QVideoFrameFormat::Format_UYVY:
        return Layout{AV_PIX_FMT_UYVY422, false};
    case QVideoFrameFormat::Format_YUYV:
        return Layout{AV_PIX_FMT_YUYV422, false};
    case QVideoFrameFormat::Format_P010:
        return Layout{AV_PIX_FMT_P010LE, false};
    default:
        return std::nullopt;
    }
}

// Frames that are pictures already (RGB layouts) are copied as they are.
QImage copyPicture(const QVideoFrame& frame, QImage::Format format)
{
    return QImage(frame.bits(0), frame.width(), frame.height(), frame.bytesPerLine(0), format).copy();
}
}

SwsFrameConverter::~SwsFrameConverter()
{
    sws_freeContext(context_);
}

QImage SwsFrameConverter::toImage(const QVideoFrame& source)
{
    QVideoFrame frame(source);
    if (!frame.isValid() || !frame.map(QVideoFrame::ReadOnly))
        return {};
    QImage picture;
    const QVideoFrameFormat::PixelFormat pixels = frame.pixelFormat();
    if (const QImage::Format direct = QVideoFrameFormat::imageFormatFromPixelFormat(pixels);
        direct != QImage::Format_Invalid) {
        picture = copyPicture(frame, direct);
    } else if (const auto layout = layoutOf(pixels)) {
        const int w = frame.width(), h = frame.height();
        context_ = sws_getCachedContext(context_, w, h, layout->format, w, h, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                        nullptr, nullptr);
        if (context_) {
            std::array<const uint8_t*, 4> planes{};
            std::array<int, 4> strides{};
            for (int i = 0; i < frame.planeCount() && i < 4; ++i) {
                planes[size_t(i)] = frame.bits(i);
                strides[size_t(i)] = frame.bytesPerLine(i);
            }
            if (layout->swapChroma) {
                std::swap(planes[1], planes[2]);
                std::swap(strides[1], strides[2]);
            }
            picture = QImage(w, h, QImage::Format_ARGB32);
            uint8_t* out[1] = {picture.bits()};
            const int outStride[1] = {int(picture.bytesPerLine())};
            sws_scale(context_, planes.data(), strides.data(), 0, h, out, outStride);
        }
    }
    frame.unmap();
    return picture;
}
