/*
 * Implements the media codecs on FFmpeg: reading a file's properties, taking a still picture,
 * merging clips and writing test clips. Reading opens the file anew on each call and keeps nothing
 * between calls. The two writing methods set up an Mp4Output, let MergeGraph or TestPatternSteps
 * fill it, and then finish it. When one of them fails midway, the output's destructor removes the
 * partial file.
 */
#include "platform/codecs/FfmpegCodecs.h"

#include "platform/codecs/FfmpegPointers.h"
#include "platform/codecs/MergeGraph.h"
#include "platform/codecs/Mp4Output.h"
#include "platform/codecs/SwsFrameConverter.h"
#include "platform/codecs/TestPatternSteps.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <QTransform>

namespace {
// Converts the pixel format and keeps the size. BGRA bytes are how Format_RGB32 lies in
// little-endian memory, so the scaler writes straight into the image, using its real line length
// as the stride. A pixel format the scaler can't take gives a null image.
QImage toImage(const AVFrame* frame)
{
    SwsContext* scaler =
        sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width, frame->height,
                       AV_PIX_FMT_BGRA, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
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

std::optional<MediaInfo> FfmpegCodecs::probe(const QString& path)
{
    Ffmpeg::InputContext input = Ffmpeg::openInput(path);
    if (!input)
        return std::nullopt;
    MediaInfo info;
    // FFmpeg counts the container's duration in units of 1/AV_TIME_BASE s, so 2500000 over a
    // timescale of 1000000 is 2.5 s. An unknown duration leaves both fields at their defaults.
    if (input->duration != AV_NOPTS_VALUE && input->duration > 0) {
        info.durationValue = input->duration;
        info.timescale = AV_TIME_BASE;
    }
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream* stream = input->streams[i];
        const AVCodecParameters* codec = stream->codecpar;
        // The first real video stream counts. Cover art also appears as a video stream, and
        // without the disposition check it could be taken for the picture.
        if (codec->codec_type == AVMEDIA_TYPE_VIDEO && !info.hasVideo
            && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            info.hasVideo = true;
            // This is the stored size, before the rotation is applied.
            info.naturalSize = QSize(codec->width, codec->height);
            info.rotation = Ffmpeg::clockwiseRotation(stream);
            info.frameRate = stream->avg_frame_rate.den ? av_q2d(stream->avg_frame_rate) : 0;
            info.videoCodec = QString::fromLatin1(avcodec_get_name(codec->codec_id));
        } else if (codec->codec_type == AVMEDIA_TYPE_AUDIO && !info.hasAudio) {
            info.hasAudio = true;
            info.audioCodec = QString::fromLatin1(avcodec_get_name(codec->codec_id));
        }
    }
    return info;
}

QImage FfmpegCodecs::frameAt(const QString& path, double seconds)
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
    // Timestamps count in the stream's time base: 1.5 s at 1/16384 s per tick is tick 24576.
    const qint64 target = qint64(seconds / av_q2d(stream->time_base));
    // Decoding can only start at a key frame, so this goes back to one at or before the target.
    // The loop then decodes forward and drops frames until the first one at or past it.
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
        // EAGAIN means the decoder wants another packet. Anything else, or EAGAIN after the end
        // was sent, means no frame reaches the target, so a time past the last frame gives a null
        // image.
        if (code != AVERROR(EAGAIN) || draining)
            return {};
        int read = 0;
        while ((read = av_read_frame(input.get(), packet.get())) >= 0 && packet->stream_index != index)
            av_packet_unref(packet.get());
        // At the end of the file a null packet makes the decoder give out the frames it still
        // holds; the target may be among them.
        draining = read < 0;
        avcodec_send_packet(decoder.get(), draining ? nullptr : packet.get());
        av_packet_unref(packet.get());
    }
    const int rotation = Ffmpeg::clockwiseRotation(stream);
    const QImage image = toImage(frame.get());
    // A quarter turn swaps the sides: a stored 1920x1080 picture turned by 90 comes out as
    // 1080x1920.
    return rotation ? image.transformed(QTransform().rotate(rotation)) : image;
}

bool FfmpegCodecs::merge(const MergeJob& job, const MergeSettings& settings, const QString& output, QString& error)
{
    Mp4Output out(output);
    Mp4Output::Video video;
    video.size = QSize(job.side, job.side);
    video.framesPerSecond = settings.framesPerSecond;
    video.encoder = settings.videoEncoder;
    video.preset = settings.preset;
    video.crf = settings.crf;
    Mp4Output::Audio audio;
    audio.sampleRate = settings.audioSampleRate;
    audio.bitRate = settings.audioBitRate;
    // Both streams must be added before begin(), because the header it writes describes them.
    if (!out.addVideo(video) || !out.addAudio(audio) || !out.begin(true)) {
        error = out.error();
        return false;
    }
    MergeGraph graph(job, out);
    if (!graph.run()) {
        // The graph leaves its own error empty when it was the output that refused a frame, so the
        // output's text is used then.
        error = graph.error().isEmpty() ? out.error() : graph.error();
        return false;
    }
    if (!out.finish()) {
        error = out.error();
        return false;
    }
    return true;
}

bool FfmpegCodecs::writeTestPattern(const QString& path, const TestPatternClip& clip, QString& error)
{
    Mp4Output out(path);
    bool ok = true;
    if (clip.video) {
        Mp4Output::Video video;
        // The clip gives the size as seen, while the encoder needs the size as stored. For 360x640
        // at 90 degrees the file holds 640x360, which the player turns upright.
        video.size = clip.rotation % 180 ? clip.uprightSize.transposed() : clip.uprightSize;
        video.framesPerSecond = clip.framesPerSecond;
        video.preset = QStringLiteral("ultrafast");
        video.rotation = clip.rotation;
        video.fullChroma = clip.fullChroma;
        ok = out.addVideo(video);
    }
    if (ok && clip.audio)
        ok = out.addAudio({});
    // The chain stops at the first step that fails, and the error text is then taken from the
    // output.
    ok = ok && out.begin(false) && TestPatternSteps(out, clip).run() && out.finish();
    if (!ok)
        error = out.error();
    return ok;
}

std::unique_ptr<MediaCodecs::FrameConverter> FfmpegCodecs::frameConverter()
{
    return std::make_unique<SwsFrameConverter>();
}

// The one symbol the module shows: the loader finds the codecs through it.
extern "C" Q_DECL_EXPORT MediaCodecs* lumekoMediaCodecs()
{
    // Built on the first call and shared by later ones. The module keeps ownership, so the caller
    // must not delete it.
    static FfmpegCodecs codecs;
    return &codecs;
}
