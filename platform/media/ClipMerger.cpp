#include "platform/media/ClipMerger.h"

#include "platform/foundation/Dispatch.h"
#include "platform/media/MergeGraph.h"
#include "platform/media/MergePlan.h"
#include "platform/media/Mp4Output.h"

#include <QPointer>

ClipMerger::Result ClipMerger::mergeNow(const QStringList& inputs, const QString& output, const MergeSettings& settings)
{
    const MergePlan plan = MergePlan::make(inputs, settings);
    if (plan.isEmpty() || plan.side() <= 0)
        return {false, QStringLiteral("no file with video to merge")};
    Mp4Output out(output);
    Mp4Output::Video video;
    video.size = QSize(plan.side(), plan.side());
    video.framesPerSecond = settings.framesPerSecond;
    video.encoder = settings.videoEncoder;
    video.preset = settings.preset;
    video.crf = settings.crf;
    Mp4Output::Audio audio;
    audio.sampleRate = settings.audioSampleRate;
    audio.bitRate = settings.audioBitRate;
    if (!out.addVideo(video) || !out.addAudio(audio) || !out.begin(true))
        return {false, out.error()};
    MergeGraph graph(plan, out);
    if (!graph.run())
        return {false, graph.error().isEmpty() ? out.error() : graph.error()};
    if (!out.finish())
        return {false, out.error()};
    return {true, {}};
}

void ClipMerger::merge(const QStringList& inputs, const QString& output, const MergeSettings& settings,
                       QObject* context, std::function<void(Result)> done)
{
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    Dispatch::global([=]() {
        const Result result = mergeNow(inputs, output, settings);
        Dispatch::main([=]() {
            if (!hasContext || guard)
                done(result);
        });
    });
}
