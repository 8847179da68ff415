#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
}

#include <QString>
#include <memory>

// Owning pointers for the FFmpeg objects the media code opens, so every early return frees
// what it made.
namespace Ffmpeg {
template <auto Release> struct Releaser {
    template <class T> void operator()(T* object) const { Release(&object); }
};

// An output context owns its file handle as well.
struct OutputCloser {
    void operator()(AVFormatContext* context) const;
};

struct FifoCloser {
    void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
};

using InputContext = std::unique_ptr<AVFormatContext, Releaser<avformat_close_input>>;
using OutputContext = std::unique_ptr<AVFormatContext, OutputCloser>;
using CodecContext = std::unique_ptr<AVCodecContext, Releaser<avcodec_free_context>>;
using Frame = std::unique_ptr<AVFrame, Releaser<av_frame_free>>;
using Packet = std::unique_ptr<AVPacket, Releaser<av_packet_free>>;
using FilterGraph = std::unique_ptr<AVFilterGraph, Releaser<avfilter_graph_free>>;
using AudioFifo = std::unique_ptr<AVAudioFifo, FifoCloser>;

// Opens a file for reading with its stream information; null when it is no media file.
InputContext openInput(const QString& path);
// A decoder for one stream of an open input, using every core; null when there is none.
CodecContext openDecoder(const AVStream* stream);
// The turn a player applies to show the stream upright: 0, 90, 180 or 270 degrees clockwise.
// (The matrix is written clockwise and read back counterclockwise.)
int clockwiseRotation(const AVStream* stream);
// Marks a new stream to be shown turned by that many degrees clockwise.
void setClockwiseRotation(AVStream* stream, int degrees);
QString errorText(int code);
}
