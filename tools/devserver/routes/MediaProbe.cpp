#include "tools/devserver/routes/MediaProbe.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <QIODevice>
#include <QString>
#include <algorithm>
#include <memory>

namespace {
constexpr int ioBufferBytes = 64 * 1024;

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

// Formats that hold one still picture (or a stream of them) rather than a clip.
bool isPictureFormat(const AVInputFormat* format)
{
    const QString name = QString::fromLatin1(format->name);
    return name == QLatin1String("image2") || name.endsWith(QLatin1String("_pipe"));
}
}

std::optional<double> MediaProbe::videoSeconds(QIODevice& source)
{
    if (!source.seek(0))
        return std::nullopt;
    auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferBytes));
    if (!buffer)
        return std::nullopt;
    std::unique_ptr<AVIOContext, IoContextFree> io(
        avio_alloc_context(buffer, ioBufferBytes, 0, &source, readFromDevice, nullptr, seekInDevice));
    if (!io) {
        av_free(buffer);
        return std::nullopt;
    }
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw)
        return std::nullopt;
    raw->pb = io.get();
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure FFmpeg frees the context itself.
    if (avformat_open_input(&raw, nullptr, nullptr, nullptr) < 0)
        return std::nullopt;
    const std::unique_ptr<AVFormatContext, InputClose> input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0 || isPictureFormat(input->iformat)
        || input->duration == AV_NOPTS_VALUE || input->duration <= 0)
        return std::nullopt;
    const bool moving = std::any_of(input->streams, input->streams + input->nb_streams, [](const AVStream* stream) {
        return stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO
            && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
    });
    if (!moving)
        return std::nullopt;
    return double(input->duration) / AV_TIME_BASE;
}

QString MediaProbe::pictureType(QIODevice& source)
{
    static const QByteArray jpeg("\xff\xd8\xff");
    static const QByteArray png("\x89PNG\r\n\x1a\n");
    if (!source.seek(0))
        return {};
    const QByteArray head = source.peek(8);
    if (head.startsWith(jpeg))
        return QStringLiteral("image/jpeg");
    if (head.startsWith(png))
        return QStringLiteral("image/png");
    return {};
}
