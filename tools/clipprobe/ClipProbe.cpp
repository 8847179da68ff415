// FFmpeg's side of the dev server's media probe, a module of its own (MediaProbe.h says why). It
// reads an upload only as the containers the app sends, MP4 and MOV, from the device alone, and
// takes a clip only when the bytes that arrived hold it whole.
#include "tools/devserver/routes/MediaProbe.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <QIODevice>
#include <algorithm>
#include <memory>

namespace {
constexpr int ioBufferBytes = 64 * 1024;
// The names the mov demuxer answers to; no other demuxer may read an upload.
constexpr const char* movFormats = "mov,mp4,m4a,3gp,3g2,mj2";
// How far short of its declared length a clip's packets may end: a frame or an audio block at
// the edge, not a second.
constexpr double endSlackSeconds = 0.25;

// FFmpeg reads the device through its own I/O calls, as if it were a file.
int readFromDevice(void* opaque, uint8_t* buffer, int size)
{
    auto* device = static_cast<QIODevice*>(opaque);
    const qint64 count = device->read(reinterpret_cast<char*>(buffer), size);
    if (count < 0)
        return AVERROR(EIO);
    return count == 0 ? AVERROR_EOF : int(count);
}

int64_t seekInDevice(void* opaque, int64_t offset, int whence)
{
    auto* device = static_cast<QIODevice*>(opaque);
    const qint64 size = device->size();
    qint64 to = 0;
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        to = offset;
        break;
    case SEEK_CUR:
        to = device->pos() + offset;
        break;
    case SEEK_END:
        to = size + offset;
        break;
    default:
        return -1;
    }
    if (to < 0 || to > size || !device->seek(to))
        return -1;
    return to;
}

// An upload names no other file or address: a reference to one (a data reference, a playlist
// entry) is refused rather than followed.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

struct IoContextFree {
    void operator()(AVIOContext* io) const
    {
        av_freep(static_cast<void*>(&io->buffer));
        avio_context_free(&io);
    }
};

struct InputClose {
    void operator()(AVFormatContext* input) const { avformat_close_input(&input); }
};

struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

bool isMovingPicture(const AVStream* stream)
{
    return stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

double secondsOf(int64_t value, AVRational timeBase)
{
    return double(value) * av_q2d(timeBase);
}

// The length the streams declare: the latest end among them, each from its own start.
double declaredSeconds(const AVFormatContext& input)
{
    double longest = 0;
    for (unsigned i = 0; i < input.nb_streams; ++i) {
        const AVStream* stream = input.streams[i];
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            longest = std::max(longest, secondsOf(stream->duration, stream->time_base));
    }
    return longest;
}

// Whether every sample the index names lies within the bytes that arrived.
bool indexWithin(const AVFormatContext& input, int64_t size)
{
    for (unsigned i = 0; i < input.nb_streams; ++i) {
        AVStream* stream = input.streams[i];
        for (int entry = 0; entry < avformat_index_get_entries_count(stream); ++entry) {
            const AVIndexEntry* sample = avformat_index_get_entry(stream, entry);
            if (sample->pos < 0 || sample->pos + sample->size > size)
                return false;
        }
    }
    return true;
}

// Reads every packet, decoding none: true when each lies within the bytes that arrived, no read
// fails but at the end, the moving picture has packets, and the packets reach the declared end.
bool packetsWhole(AVFormatContext& input, int64_t size, double declared)
{
    const std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    if (!packet)
        return false;
    double reached = 0;
    bool moving = false;
    int code = 0;
    while ((code = av_read_frame(&input, packet.get())) >= 0) {
        const AVStream* stream = input.streams[packet->stream_index];
        const bool within = packet->pos < 0 || packet->pos + packet->size <= size;
        const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (at != AV_NOPTS_VALUE) {
            const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
            reached = std::max(reached, secondsOf(at - start + packet->duration, stream->time_base));
        }
        moving = moving || isMovingPicture(stream);
        av_packet_unref(packet.get());
        if (!within)
            return false;
    }
    return code == AVERROR_EOF && moving && reached >= declared - endSlackSeconds;
}
}

// The one symbol the module shows: the dev server finds the probe through it.
extern "C" Q_DECL_EXPORT bool lumekoClipSeconds(QIODevice& source, double& seconds)
{
    const int64_t size = source.size();
    auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferBytes));
    if (!buffer)
        return false;
    std::unique_ptr<AVIOContext, IoContextFree> io(
        avio_alloc_context(buffer, ioBufferBytes, 0, &source, readFromDevice, nullptr, seekInDevice));
    if (!io) {
        av_free(buffer);
        return false;
    }
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw)
        return false;
    raw->pb = io.get();
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    raw->io_open = refuseNestedOpen;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", movFormats, 0);
    av_dict_set(&options, "protocol_whitelist", "none", 0);
    av_dict_set(&options, "enable_drefs", "0", 0);
    av_dict_set(&options, "use_absolute_path", "0", 0);
    // On failure FFmpeg frees the context itself.
    const int opened = avformat_open_input(&raw, nullptr, av_find_input_format("mov"), &options);
    av_dict_free(&options);
    if (opened < 0)
        return false;
    const std::unique_ptr<AVFormatContext, InputClose> input(raw);
    const double declared = declaredSeconds(*input);
    if (declared <= 0 || !std::any_of(input->streams, input->streams + input->nb_streams, isMovingPicture))
        return false;
    if (!packetsWhole(*input, size, declared) || !indexWithin(*input, size))
        return false;
    seconds = declared;
    return true;
}
