#include "platform/media/MediaProbe.h"

#include "platform/media/FfmpegPointers.h"

std::optional<MediaInfo> MediaProbe::probe(const QString& path)
{
    Ffmpeg::InputContext input = Ffmpeg::openInput(path);
    if (!input)
        return std::nullopt;
    MediaInfo info;
    if (input->duration != AV_NOPTS_VALUE && input->duration > 0) {
        info.durationValue = input->duration;
        info.timescale = AV_TIME_BASE;
    }
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream* stream = input->streams[i];
        const AVCodecParameters* codec = stream->codecpar;
        if (codec->codec_type == AVMEDIA_TYPE_VIDEO && !info.hasVideo
            && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            info.hasVideo = true;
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
