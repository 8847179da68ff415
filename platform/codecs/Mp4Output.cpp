/*
 * Encodes pictures and sound and writes them to an MPEG-4 file. The calls must come in order: add
 * the streams, begin(), write frames, finish(). Everything goes to a ".part" file beside the
 * target, which takes the real name only when finish() succeeds; otherwise the destructor deletes
 * it. Pictures go straight to their encoder, while sound passes through a buffer that cuts it into
 * frames of the encoder's size. The first error is kept for error().
 */
#include "platform/codecs/Mp4Output.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <QFile>
#include <algorithm>
#include <cstdio>

Mp4Output::Mp4Output(const QString& path) : path_(path), partPath_(path + ".part"), packet_(av_packet_alloc())
{
    AVFormatContext* raw = nullptr;
    // The format is named outright because the ".part" ending gives FFmpeg nothing to guess it
    // from.
    avformat_alloc_output_context2(&raw, nullptr, "mp4", partPath_.toUtf8().constData());
    output_.reset(raw);
    if (!output_)
        fail(QStringLiteral("no MPEG-4 muxer"));
}

Mp4Output::~Mp4Output()
{
    if (!finished_) {
        // Closes the file before it is removed, since some systems refuse to delete an open one.
        output_.reset();
        QFile::remove(partPath_);
    }
}

bool Mp4Output::fail(const QString& what, int code)
{
    if (error_.isEmpty())
        error_ = code ? what + ": " + Ffmpeg::errorText(code) : what;
    return false;
}

bool Mp4Output::addVideo(const Video& video)
{
    if (!output_)
        return false;
    const AVCodec* codec = avcodec_find_encoder_by_name(video.encoder.toUtf8().constData());
    // The name comes from the settings and could belong to an encoder of another kind, so the type
    // is checked too.
    if (!codec || codec->type != AVMEDIA_TYPE_VIDEO)
        return fail(QStringLiteral("no video encoder ") + video.encoder);
    video_.reset(avcodec_alloc_context3(codec));
    video_->width = video.size.width();
    video_->height = video.size.height();
    video_->pix_fmt = video.fullChroma ? AV_PIX_FMT_YUV444P : AV_PIX_FMT_YUV420P;
    video_->time_base = AVRational{1, video.framesPerSecond};
    video_->framerate = AVRational{video.framesPerSecond, 1};
    video_->sample_aspect_ratio = AVRational{1, 1};
    video_->thread_count = 0;
    // MPEG-4 keeps the codec's setup data in the file header instead of repeating it in the
    // stream. The flag works only if set before the encoder is opened.
    if (output_->oformat->flags & AVFMT_GLOBALHEADER)
        video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(video_->priv_data, "preset", video.preset.toUtf8().constData(), 0);
    av_opt_set_double(video_->priv_data, "crf", video.crf, 0);
    if (const int code = avcodec_open2(video_.get(), codec, nullptr); code < 0)
        return fail(QStringLiteral("video encoder"), code);
    videoStream_ = avformat_new_stream(output_.get(), nullptr);
    // Copied after opening, because the encoder creates its setup data then.
    avcodec_parameters_from_context(videoStream_->codecpar, video_.get());
    videoStream_->time_base = video_->time_base;
    videoStream_->avg_frame_rate = video_->framerate;
    Ffmpeg::setClockwiseRotation(videoStream_, video.rotation);
    return true;
}

bool Mp4Output::addAudio(const Audio& audio)
{
    if (!output_)
        return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return fail(QStringLiteral("no AAC encoder"));
    audio_.reset(avcodec_alloc_context3(codec));
    audio_->sample_rate = audio.sampleRate;
    audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio_->bit_rate = audio.bitRate;
    av_channel_layout_default(&audio_->ch_layout, 2);
    // One tick per sample, so a sound frame's time is simply the number of samples before it.
    audio_->time_base = AVRational{1, audio.sampleRate};
    if (output_->oformat->flags & AVFMT_GLOBALHEADER)
        audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int code = avcodec_open2(audio_.get(), codec, nullptr); code < 0)
        return fail(QStringLiteral("audio encoder"), code);
    audioStream_ = avformat_new_stream(output_.get(), nullptr);
    avcodec_parameters_from_context(audioStream_->codecpar, audio_.get());
    audioStream_->time_base = audio_->time_base;
    // Room for four encoder frames to start with, 4096 samples at a frame size of 1024; the buffer
    // grows by itself when more is written.
    fifo_.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 2, audio_->frame_size * 4));
    audioFrame_.reset(av_frame_alloc());
    return true;
}

bool Mp4Output::begin(bool fastStart)
{
    // An error from adding a stream also stops the file from being begun.
    if (!output_ || !error_.isEmpty())
        return false;
    if (const int code = avio_open(&output_->pb, partPath_.toUtf8().constData(), AVIO_FLAG_WRITE); code < 0)
        return fail(QStringLiteral("cannot write ") + path_, code);
    AVDictionary* options = nullptr;
    // Makes the trailer step move the index to the front, so that playback can start before the
    // whole file has arrived.
    if (fastStart)
        av_dict_set(&options, "movflags", "+faststart", 0);
    const int code = avformat_write_header(output_.get(), &options);
    av_dict_free(&options);
    begun_ = code >= 0;
    return begun_ || fail(QStringLiteral("header"), code);
}

// Sends one frame and writes the packets that are ready, which may be none because encoders hold
// frames back. A null frame flushes the encoder, and the loop then runs until EOF.
bool Mp4Output::encode(AVCodecContext* encoder, AVStream* stream, AVFrame* frame)
{
    if (const int code = avcodec_send_frame(encoder, frame); code < 0)
        return fail(QStringLiteral("encoding"), code);
    for (;;) {
        const int code = avcodec_receive_packet(encoder, packet_.get());
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return true;
        if (code < 0)
            return fail(QStringLiteral("encoding"), code);
        // The muxer may have chosen another time base when it wrote the header. Tick 3 at 1/30
        // becomes 1536 at 1/15360, both 0.1 s.
        av_packet_rescale_ts(packet_.get(), encoder->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // This call takes over the packet's data, so packet_ can be filled again without being
        // released here.
        if (const int written = av_interleaved_write_frame(output_.get(), packet_.get()); written < 0)
            return fail(QStringLiteral("writing"), written);
    }
}

// The frame's pts must already be in the encoder's time base.
bool Mp4Output::writeVideo(AVFrame* frame)
{
    return begun_ && video_ && encode(video_.get(), videoStream_, frame);
}

bool Mp4Output::writeAudio(const AVFrame* samples)
{
    if (!begun_ || !audio_)
        return false;
    // Decoded or filtered sound comes in pieces of any size, while the encoder wants a fixed one,
    // so samples are gathered here first. They must already be planar float stereo.
    if (av_audio_fifo_write(fifo_.get(), reinterpret_cast<void**>(samples->extended_data), samples->nb_samples) < 0)
        return fail(QStringLiteral("audio buffer"));
    return drainAudio(false);
}

// Cuts the buffered samples into encoder frames; `all` also sends the short rest.
bool Mp4Output::drainAudio(bool all)
{
    const int frameSize = audio_->frame_size;
    // With a frame size of 1024, 2500 samples give two full frames and leave 452. Those wait for
    // more sound, or go out as a short frame at the end, the one place where the encoder accepts
    // one.
    while (av_audio_fifo_size(fifo_.get()) >= frameSize || (all && av_audio_fifo_size(fifo_.get()) > 0)) {
        const int count = std::min(frameSize, av_audio_fifo_size(fifo_.get()));
        AVFrame* frame = audioFrame_.get();
        // The encoder may still hold the last frame's data, so each frame gets a new buffer
        // instead of overwriting the old one.
        av_frame_unref(frame);
        frame->nb_samples = count;
        frame->format = AV_SAMPLE_FMT_FLTP;
        frame->sample_rate = audio_->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &audio_->ch_layout);
        if (av_frame_get_buffer(frame, 0) < 0)
            return fail(QStringLiteral("audio buffer"));
        av_audio_fifo_read(fifo_.get(), reinterpret_cast<void**>(frame->data), count);
        // Counting samples gives times without gaps or overlaps: 0, 1024, 2048 and so on.
        frame->pts = samplesWritten_;
        samplesWritten_ += count;
        if (!encode(audio_.get(), audioStream_, frame))
            return false;
    }
    return true;
}

bool Mp4Output::finish()
{
    if (!begun_)
        return false;
    if (video_ && !encode(video_.get(), videoStream_, nullptr))
        return false;
    // The buffered rest must go in before the null frame, as a flushed encoder takes no more
    // sound.
    if (audio_ && !(drainAudio(true) && encode(audio_.get(), audioStream_, nullptr)))
        return false;
    if (const int code = av_write_trailer(output_.get()); code < 0)
        return fail(QStringLiteral("trailer"), code);
    // Closes the file and writes out what is still buffered, so that the file is complete before
    // it gets its final name.
    output_.reset();
    // rename() replaces in one step, so a reader never sees half a file.
    if (std::rename(QFile::encodeName(partPath_).constData(), QFile::encodeName(path_).constData()) != 0)
        return fail(QStringLiteral("cannot move the file into place"));
    // Set last, so that a failure in any step above, the rename included, still lets the
    // destructor remove the partial file.
    finished_ = true;
    return true;
}
