#include "platform/media/FrameGrabber.h"

#include "platform/media/FfmpegPointers.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <QTransform>

namespace {
QImage toImage(const AVFrame* frame)
{
    SwsContext* scaler = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                        frame->height, AV_PIX_FMT_BGRA,
                                        SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    if (!scaler)
        return {};
    QImage image(frame->width, frame->height, QImage::Format_RGB32);
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(scaler);
    return image;
}
}

QImage FrameGrabber::frameAt(const QString& path, double seconds)
{
    Ffmpeg::InputContext input = Ffmpeg::openInput(path);
    if (!input)
        return {};
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return {};
    const AVStream* stream = input->streams[index];
    Ffmpeg::CodecContext decoder = Ffmpeg::openDecoder(stream);
    if (!decoder)
        return {};
    const qint64 target = qint64(seconds / av_q2d(stream->time_base));
    av_seek_frame(input.get(), index, target, AVSEEK_FLAG_BACKWARD);
    Ffmpeg::Packet packet(av_packet_alloc());
    Ffmpeg::Frame frame(av_frame_alloc());
    bool draining = false;
    for (;;) {
        const int code = avcodec_receive_frame(decoder.get(), frame.get());
        if (code == 0) {
            if (frame->best_effort_timestamp >= target)
                break;
            continue;
        }
        if (code != AVERROR(EAGAIN) || draining)
            return {};
        int read = 0;
        while ((read = av_read_frame(input.get(), packet.get())) >= 0 && packet->stream_index != index)
            av_packet_unref(packet.get());
        draining = read < 0;
        avcodec_send_packet(decoder.get(), draining ? nullptr : packet.get());
        av_packet_unref(packet.get());
    }
    const int rotation = Ffmpeg::clockwiseRotation(stream);
    const QImage image = toImage(frame.get());
    return rotation ? image.transformed(QTransform().rotate(rotation)) : image;
}
