/*
 * Opens and closes FFmpeg objects for the other codec classes and translates between rotation
 * matrices and degrees. Failures to open come back as null pointers, with whatever was already
 * made freed on the way.
 */
#include "platform/codecs/FfmpegPointers.h"

extern "C" {
#include <libavutil/display.h>
}

#include <cmath>

namespace Ffmpeg {
void OutputCloser::operator()(AVFormatContext* context) const
{
    // Freeing the context doesn't close its file, so that comes first. pb is still null when the
    // file was never opened.
    if (context->pb && !(context->oformat->flags & AVFMT_NOFILE))
        avio_closep(&context->pb);
    avformat_free_context(context);
}

InputContext openInput(const QString& path)
{
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return nullptr;
    // Ownership starts only here: avformat_open_input frees the context itself when it fails.
    InputContext input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return nullptr;
    return input;
}

CodecContext openDecoder(const AVStream* stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    CodecContext decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
        return nullptr;
    // Zero lets FFmpeg choose the number of threads; like the time base, it must be set before
    // avcodec_open2.
    decoder->thread_count = 0;
    decoder->pkt_timebase = stream->time_base;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return nullptr;
    return decoder;
}

int clockwiseRotation(const AVStream* stream)
{
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    const double counterClockwise = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(counterClockwise))
        return 0;
    // Rounds to the nearest quarter turn and flips the direction. A reading of -90 gives quarter
    // 1, so 90; a reading of 90 gives -1, which the wrap below turns into 3, so 270.
    const int quarter = int(std::lround(-counterClockwise / 90.0));
    return ((quarter % 4) + 4) % 4 * 90;
}

void setClockwiseRotation(AVStream* stream, int degrees)
{
    if (degrees % 360 == 0)
        return;
    // A display matrix is nine 32-bit integers. Upright streams get none, which
    // clockwiseRotation() reads back as 0.
    uint8_t* matrix = av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t));
    if (matrix)
        av_display_rotation_set(reinterpret_cast<int32_t*>(matrix), double(degrees));
}

QString errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}
}
