/*
 * Turns a list of files into a plan and has the codecs carry it out, on the calling thread or on
 * the pool.
 */
#include "platform/media/ClipMerger.h"

#include "platform/foundation/Dispatch.h"
#include "platform/media/MediaCodecs.h"
#include "platform/media/MergePlan.h"

#include <QPointer>

ClipMerger::Result ClipMerger::mergeNow(const QStringList& inputs, const QString& output, const MergeSettings& settings)
{
    const MergePlan plan = MergePlan::make(inputs, settings);
    if (plan.isEmpty() || plan.side() <= 0)
        return {false, QStringLiteral("no file with video to merge")};
    QString error;
    if (!MediaCodecs::loaded().merge({plan.inputs(), plan.filterText(), plan.side()}, settings, output, error))
        return {false, error};
    return {true, {}};
}

void ClipMerger::merge(const QStringList& inputs, const QString& output, const MergeSettings& settings,
                       QObject* context, std::function<void(Result)> done)
{
    // The guard turns null when the context is destroyed; hasContext tells that apart from a
    // caller who passed none and whose done must still run.
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    // Captured by copy, since the caller's references may be gone when the pool gets to the work.
    Dispatch::global([=]() {
        const Result result = mergeNow(inputs, output, settings);
        Dispatch::main([=]() {
            if (!hasContext || guard)
                done(result);
        });
    });
}
