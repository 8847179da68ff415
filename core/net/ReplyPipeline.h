#pragma once

#include <QObject>
#include <functional>

// Where accepted replies become records: on the worker pool, off the main thread, handing the
// finished records back to the main thread in the order the replies arrived, so a slow page
// never lands after a faster one that came later.
class ReplyPipeline {
public:
    // What runs on the pool: it returns the step for the main thread (empty for none).
    using Work = std::function<std::function<void()>()>;

    // Main thread only. The step runs after the steps of every earlier call, and not at all
    // once `context` is gone.
    static void run(QObject* context, Work work);
};
