#include "platform/codecs/SwsFrameConverter.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <array>
#include <optional>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

namespace {
// Every column converted: without exact rounding the scaler takes its fast path for 4:2:0 and
// 4:2:2 frames to RGB, which converts rows in steps of eight pixels and leaves the last columns
// of a width like 854 as they were (a dark band at the picture's right edge).
constexpr int conversionFlags = SWS_BILINEAR | SWS_ACCURATE_RND;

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

// A full-colour clip (4:4:4, as a screen recording or an editor may write it) reaches us packed
// as A, Y, U, V bytes, a layout the scaler does not read: it gets the three planes apart.
QImage fromPackedAyuv(const QVideoFrame& frame, SwsContext*& context)
{
    const int w = frame.width(), h = frame.height();
    context = sws_getCachedContext(context, w, h, AV_PIX_FMT_YUV444P, w, h, AV_PIX_FMT_BGRA, conversionFlags, nullptr,
                                   nullptr, nullptr);
    if (!context)
        return {};
    std::vector<uint8_t> planes(size_t(w) * size_t(h) * 3);
    uint8_t* y = planes.data();
    uint8_t* u = y + size_t(w) * size_t(h);
    uint8_t* v = u + size_t(w) * size_t(h);
    for (int row = 0; row < h; ++row) {
        const uint8_t* in = frame.bits(0) + qsizetype(row) * frame.bytesPerLine(0);
        const size_t at = size_t(row) * size_t(w);
        for (int x = 0; x < w; ++x) {
            y[at + size_t(x)] = in[4 * x + 1];
            u[at + size_t(x)] = in[4 * x + 2];
            v[at + size_t(x)] = in[4 * x + 3];
        }
    }
    const uint8_t* sources[4] = {y, u, v, nullptr};
    const int strides[4] = {w, w, w, 0};
    QImage picture(w, h, QImage::Format_ARGB32);
    uint8_t* out[1] = {picture.bits()};
    const int outStride[1] = {int(picture.bytesPerLine())};
    sws_scale(context, sources, strides, 0, h, out, outStride);
    return picture;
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
    } else if (pixels == QVideoFrameFormat::Format_AYUV) {
        picture = fromPackedAyuv(frame, context_);
    } else if (const auto layout = layoutOf(pixels)) {
        const int w = frame.width(), h = frame.height();
        context_ = sws_getCachedContext(context_, w, h, layout->format, w, h, AV_PIX_FMT_BGRA, conversionFlags, nullptr,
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
