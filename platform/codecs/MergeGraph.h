/*
 * Declares the merge run, which is built for one job: run() is called once, after the output has
 * begun, and error() explains a failure unless it came from the output itself.
 */
#pragma once

#include "platform/codecs/FfmpegPointers.h"
#include "platform/media/MediaCodecs.h"

#include <QList>
#include <QPair>
#include <QString>
#include <vector>

class Mp4Output;

// Runs a merge: decodes the files one after another into the job's filter graph and hands what
// comes out to the encoders of `out`.
class MergeGraph {
public:
    MergeGraph(const MediaCodecs::MergeJob& job, Mp4Output& out);
    bool run();
    QString error() const { return error_; }

private:
    // Where one file's frames enter the graph. Both pointers are borrowed from graph_, and audio
    // is null for a file whose sound takes no part.
    struct Source {
        AVFilterContext* video = nullptr;
        AVFilterContext* audio = nullptr;
    };

    bool fail(const QString& what, int code = 0);
    bool build();
    using NamedFilters = QList<QPair<QString, AVFilterContext*>>;
    bool addSources(int index, NamedFilters& opened);
    bool decodeInput(int index);
    bool feed(AVCodecContext* decoder, AVFilterContext* source, const AVPacket* packet);
    bool pull(bool toTheEnd);
    bool pullSink(AVFilterContext* sink, bool isVideo, bool toTheEnd);

    // Held by reference, like out_, so both must outlive this object.
    const MediaCodecs::MergeJob& job_;
    Mp4Output& out_;
    Ffmpeg::FilterGraph graph_;
    std::vector<Source> sources_;
    AVFilterContext* videoSink_ = nullptr;
    AVFilterContext* audioSink_ = nullptr;
    Ffmpeg::Frame frame_{av_frame_alloc()};
    Ffmpeg::Frame filtered_{av_frame_alloc()};
    // The lowest time the next picture may have, in the encoder's ticks; it carries on across
    // files.
    qint64 nextVideoPts_ = 0;
    QString error_;
};
