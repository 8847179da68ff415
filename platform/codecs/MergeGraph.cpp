/*
 * Decodes a merge job's files through one filter graph and hands the results to Mp4Output. build()
 * opens each file once to make its sources; the files are then opened again and decoded whole, in
 * job order. After each packet both sinks are emptied into the encoders, so finished frames don't
 * pile up. Once the sources are closed, run() drains the graph to its end. A failure ends the run,
 * and an empty error_ after one means that the output failed.
 */
#include "platform/codecs/MergeGraph.h"

#include "platform/codecs/Mp4Output.h"

#include <algorithm>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
}

namespace {
// Owns a list of open graph ends. Parsing the filter text rewrites `head` to what is still
// unconnected, and the destructor frees that remainder, also on an early return.
struct InOutList {
    AVFilterInOut* head = nullptr;
    ~InOutList() { avfilter_inout_free(&head); }
    void add(const QString& name, AVFilterContext* filter)
    {
        AVFilterInOut* entry = avfilter_inout_alloc();
        // The name must come from FFmpeg's allocator, because avfilter_inout_free frees it
        // together with the entry.
        entry->name = av_strdup(name.toUtf8().constData());
        entry->filter_ctx = filter;
        entry->pad_idx = 0;
        entry->next = head;
        head = entry;
    }
};

int streamOf(AVFormatContext* input, AVMediaType type)
{
    return av_find_best_stream(input, type, -1, -1, nullptr, 0);
}

QString videoSourceArgs(const AVCodecContext* decoder, AVRational timeBase)
{
    // A numerator of 0 means the pixel shape is unknown; square pixels are assumed then.
    const AVRational aspect = decoder->sample_aspect_ratio.num ? decoder->sample_aspect_ratio : AVRational{1, 1};
    // For a 1920x1080 decoder with pixel format 0 and a time base of 1/90000 this reads
    // video_size=1920x1080:pix_fmt=0:time_base=1/90000:pixel_aspect=1/1.
    return QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:pixel_aspect=%6/%7")
        .arg(decoder->width)
        .arg(decoder->height)
        .arg(int(decoder->pix_fmt))
        .arg(timeBase.num)
        .arg(timeBase.den)
        .arg(aspect.num)
        .arg(aspect.den);
}

QString audioSourceArgs(const AVCodecContext* decoder, AVRational timeBase)
{
    QString args = QStringLiteral("time_base=%1/%2:sample_rate=%3:sample_fmt=%4")
                       .arg(timeBase.num)
                       .arg(timeBase.den)
                       .arg(decoder->sample_rate)
                       .arg(QString::fromLatin1(av_get_sample_fmt_name(decoder->sample_fmt)));
    // Without a known channel order there is no layout to name, so only the number of channels is
    // passed.
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        return args + QStringLiteral(":channels=%1").arg(decoder->ch_layout.nb_channels);
    char layout[64] = {};
    av_channel_layout_describe(&decoder->ch_layout, layout, sizeof layout);
    return args + QStringLiteral(":channel_layout=%1").arg(QString::fromLatin1(layout));
}
}

MergeGraph::MergeGraph(const MediaCodecs::MergeJob& job, Mp4Output& out) : job_(job), out_(out) {}

// Keeps the first error, which is nearest to the cause, and returns false so that callers can
// return its result directly. A code of 0 adds no FFmpeg text.
bool MergeGraph::fail(const QString& what, int code)
{
    if (error_.isEmpty())
        error_ = code ? what + ": " + Ffmpeg::errorText(code) : what;
    return false;
}

bool MergeGraph::run()
{
    if (!build())
        return false;
    for (int i = 0; i < job_.inputs.size(); ++i)
        if (!decodeInput(i))
            return false;
    // By now every source has had its end, so this fetches the frames the filters were still
    // holding back.
    return pull(true);
}

// Sources are made from each file's own decoder settings, so build() opens every file once.
bool MergeGraph::addSources(int index, NamedFilters& opened)
{
    Ffmpeg::InputContext input = Ffmpeg::openInput(job_.inputs[index].path);
    if (!input)
        return fail(QStringLiteral("cannot read ") + job_.inputs[index].path);
    Source source;
    for (AVMediaType type : {AVMEDIA_TYPE_VIDEO, AVMEDIA_TYPE_AUDIO}) {
        const int stream = streamOf(input.get(), type);
        // The job's own hasAudio decides whether a sound track takes part. A file without it keeps
        // a null audio source, which decodeInput() later takes as the sign to ignore its sound.
        if (stream < 0 || (type == AVMEDIA_TYPE_AUDIO && !job_.inputs[index].info.hasAudio))
            continue;
        // This decoder only supplies the settings for the source, such as pixel or sample format,
        // and is closed again at the end of the round.
        Ffmpeg::CodecContext decoder = Ffmpeg::openDecoder(input->streams[stream]);
        if (!decoder)
            return fail(QStringLiteral("no decoder for ") + job_.inputs[index].path);
        const bool isVideo = type == AVMEDIA_TYPE_VIDEO;
        const AVRational timeBase = input->streams[stream]->time_base;
        const QString args =
            isVideo ? videoSourceArgs(decoder.get(), timeBase) : audioSourceArgs(decoder.get(), timeBase);
        // The filter text must use these names as its input labels: the first file gives in0v and
        // in0a, the second in1v and in1a.
        const QString name = QStringLiteral("in%1%2").arg(index).arg(isVideo ? 'v' : 'a');
        // A reference, so that the new filter's pointer lands directly in `source`. The graph owns
        // the filter.
        AVFilterContext*& filter = isVideo ? source.video : source.audio;
        const int code =
            avfilter_graph_create_filter(&filter, avfilter_get_by_name(isVideo ? "buffer" : "abuffer"),
                                         name.toUtf8().constData(), args.toUtf8().constData(), nullptr, graph_.get());
        if (code < 0)
            return fail(QStringLiteral("source"), code);
        opened.append({name, filter});
    }
    // One entry per file, even without sound, because decodeInput() looks sources up by the file's
    // index.
    sources_.push_back(source);
    return true;
}

bool MergeGraph::build()
{
    graph_.reset(avfilter_graph_alloc());
    NamedFilters sources;
    for (int i = 0; i < job_.inputs.size(); ++i)
        if (!addSources(i, sources))
            return false;
    InOutList opened;
    for (const auto& [name, filter] : sources)
        opened.add(name, filter);
    int code = avfilter_graph_create_filter(&videoSink_, avfilter_get_by_name("buffersink"), "outv", nullptr, nullptr,
                                            graph_.get());
    if (code >= 0)
        code = avfilter_graph_create_filter(&audioSink_, avfilter_get_by_name("abuffersink"), "outa", nullptr, nullptr,
                                            graph_.get());
    if (code < 0)
        return fail(QStringLiteral("sink"), code);
    InOutList ends;
    ends.add(QStringLiteral("outa"), audioSink_);
    ends.add(QStringLiteral("outv"), videoSink_);
    // The lists are named from the filter text's side: its open outputs run into our sinks, so
    // `ends` goes in as FFmpeg's "inputs", and our sources as its "outputs". The text must label
    // its results outv and outa.
    code =
        avfilter_graph_parse_ptr(graph_.get(), job_.filterText.toUtf8().constData(), &ends.head, &opened.head, nullptr);
    // Links and formats are settled only here, so the graph can't take frames before this
    // succeeds.
    if (code >= 0)
        code = avfilter_graph_config(graph_.get(), nullptr);
    return code >= 0 || fail(QStringLiteral("filter graph"), code);
}

bool MergeGraph::decodeInput(int index)
{
    Ffmpeg::InputContext input = Ffmpeg::openInput(job_.inputs[index].path);
    if (!input)
        return fail(QStringLiteral("cannot read ") + job_.inputs[index].path);
    const Source& source = sources_[size_t(index)];
    const int videoStream = streamOf(input.get(), AVMEDIA_TYPE_VIDEO);
    // With -1 no packet matches, so the sound of a file without an audio source is read past.
    const int audioStream = source.audio ? streamOf(input.get(), AVMEDIA_TYPE_AUDIO) : -1;
    Ffmpeg::CodecContext video = Ffmpeg::openDecoder(input->streams[videoStream]);
    Ffmpeg::CodecContext audio = audioStream >= 0 ? Ffmpeg::openDecoder(input->streams[audioStream]) : nullptr;
    if (!video || (audioStream >= 0 && !audio))
        return fail(QStringLiteral("no decoder for ") + job_.inputs[index].path);
    Ffmpeg::Packet packet(av_packet_alloc());
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        bool ok = true;
        if (packet->stream_index == videoStream)
            ok = feed(video.get(), source.video, packet.get());
        else if (packet->stream_index == audioStream)
            ok = feed(audio.get(), source.audio, packet.get());
        // The packet is reused, so its data is released before the next read, whether or not
        // feeding worked.
        av_packet_unref(packet.get());
        if (!ok || !pull(false))
            return false;
    }
    // An empty packet drains the decoder; the source then gets its end.
    return feed(video.get(), source.video, nullptr) && (!audio || feed(audio.get(), source.audio, nullptr))
        && pull(false);
}

// Sends one packet and passes on every frame it yields, which may be none or several. Emptying the
// decoder until it asks for input means that the next packet will be accepted.
bool MergeGraph::feed(AVCodecContext* decoder, AVFilterContext* source, const AVPacket* packet)
{
    const int sent = avcodec_send_packet(decoder, packet);
    // A damaged packet is skipped, as a player would.
    if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR_EOF)
        return fail(QStringLiteral("decoding"), sent);
    for (;;) {
        const int code = avcodec_receive_frame(decoder, frame_.get());
        if (code == AVERROR(EAGAIN))
            return true;
        if (code == AVERROR_EOF) {
            // EOF comes only after the null packet. A null frame then closes this source, which
            // tells the filters not to wait for more from this file.
            const int closed = av_buffersrc_add_frame_flags(source, nullptr, 0);
            return closed >= 0 || fail(QStringLiteral("filter input"), closed);
        }
        if (code < 0 && code != AVERROR_INVALIDDATA)
            return fail(QStringLiteral("decoding"), code);
        if (code < 0)
            continue;
        // A frame's own pts can be missing; the best-effort value is FFmpeg's estimate from the
        // packet times.
        frame_->pts = frame_->best_effort_timestamp;
        const int added = av_buffersrc_add_frame_flags(source, frame_.get(), 0);
        // On success the source has already taken the frame's data and this does nothing; on
        // failure it releases what was left.
        av_frame_unref(frame_.get());
        if (added < 0)
            return fail(QStringLiteral("filter input"), added);
    }
}

bool MergeGraph::pull(bool toTheEnd)
{
    return pullSink(videoSink_, true, toTheEnd) && pullSink(audioSink_, false, toTheEnd);
}

// Takes what the sink has; `toTheEnd` keeps asking until the graph is done.
bool MergeGraph::pullSink(AVFilterContext* sink, bool isVideo, bool toTheEnd)
{
    for (;;) {
        const int code = av_buffersink_get_frame(sink, filtered_.get());
        // EAGAIN during decoding means the sink needs more input, so control goes back to the
        // packet loop. In the final pull nothing more can arrive, so there it falls through and
        // counts as a failure.
        if (code == AVERROR_EOF || (code == AVERROR(EAGAIN) && !toTheEnd))
            return true;
        if (code < 0)
            return fail(QStringLiteral("filtering"), code);
        bool ok;
        if (isVideo) {
            // In the encoder's 1/30 s; a gap (a file whose sound outlasts its picture) holds
            // the last picture, and no time is ever used twice.
            const qint64 pts =
                av_rescale_q(filtered_->pts, av_buffersink_get_time_base(sink), out_.videoEncoder()->time_base);
            // Encoders need rising times. If frames rescale to 5, 5 and 9, they are written as 5,
            // 6 and 9.
            filtered_->pts = std::max(pts, nextVideoPts_);
            nextVideoPts_ = filtered_->pts + 1;
            // Clears the picture type left from the source file, which an encoder could otherwise
            // take as an order to code the frame that way.
            filtered_->pict_type = AV_PICTURE_TYPE_NONE;
            ok = out_.writeVideo(filtered_.get());
        } else {
            // The sound's pts isn't rescaled, since the output times sound by counting samples.
            // The filter text must deliver the stereo planar float format and the rate that the
            // encoder was opened with.
            ok = out_.writeAudio(filtered_.get());
        }
        av_frame_unref(filtered_.get());
        if (!ok)
            return false;
    }
}
