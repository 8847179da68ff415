#pragma once

#include "platform/codecs/FfmpegPointers.h"

#include <QSize>
#include <QString>

// An MPEG-4 file being written: an H.264 video stream and an AAC audio stream, either optional.
// Video frames come with their pts in 1/framesPerSecond; audio comes as any number of samples
// (planar float, stereo) and is cut into the encoder's frames here. Nothing is left at the path
// unless finish() succeeds: the file is written beside it and renamed at the end.
class Mp4Output {
public:
    struct Video {
        QSize size;
        int framesPerSecond = 30;
        QString encoder = QStringLiteral("libx264");
        QString preset = QStringLiteral("veryfast");
        int crf = 23;
        // Degrees clockwise a player should turn the picture.
        int rotation = 0;
        // 4:4:4 instead of 4:2:0.
        bool fullChroma = false;
    };
    struct Audio {
        int sampleRate = 44100;
        int bitRate = 96000;
    };

    explicit Mp4Output(const QString& path);
    ~Mp4Output();
    Mp4Output(const Mp4Output&) = delete;
    Mp4Output& operator=(const Mp4Output&) = delete;

    bool addVideo(const Video& video);
    bool addAudio(const Audio& audio);
    // Writes the header; with `fastStart` the movie header goes before the media data.
    bool begin(bool fastStart);
    bool writeVideo(AVFrame* frame);
    bool writeAudio(const AVFrame* samples);
    bool finish();

    AVCodecContext* videoEncoder() const { return video_.get(); }
    AVCodecContext* audioEncoder() const { return audio_.get(); }
    QString error() const { return error_; }

private:
    bool fail(const QString& what, int code = 0);
    bool encode(AVCodecContext* encoder, AVStream* stream, AVFrame* frame);
    bool drainAudio(bool all);

    QString path_;
    QString partPath_;
    Ffmpeg::OutputContext output_;
    Ffmpeg::CodecContext video_;
    Ffmpeg::CodecContext audio_;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    Ffmpeg::AudioFifo fifo_;
    Ffmpeg::Frame audioFrame_;
    Ffmpeg::Packet packet_;
    qint64 samplesWritten_ = 0;
    bool begun_ = false;
    bool finished_ = false;
    QString error_;
};
