#pragma once

#include "platform/media/MergeSettings.h"

#include <QObject>
#include <QStringList>
#include <functional>

// Merges movie files into one square MPEG-4 clip in the given order (MergePlan says how), H.264
// and AAC, with the movie header first so players can start before the whole file arrived.
class ClipMerger {
public:
    struct Result {
        bool ok = false;
        QString error;
    };

    // Runs on the calling thread. On failure nothing is left at `output`.
    static Result mergeNow(const QStringList& inputs, const QString& output, const MergeSettings& settings);
    // Runs on the pool; `done` runs on the main thread, unless `context` is gone by then.
    static void merge(const QStringList& inputs, const QString& output, const MergeSettings& settings, QObject* context,
                      std::function<void(Result)> done);
};
