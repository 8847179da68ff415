#pragma once

#include "platform/foundation/Clock.h"

#include <QObject>
#include <QPointer>
#include <functional>

// The app's queues: the main thread, a shared pool of workers, and delays on the one Clock.
class Dispatch {
public:
    // Queued to the main thread; dropped when `context` is gone by then. A worker passes a
    // context only when it is sure to outlive the worker's task; otherwise it uses mainIfAlive.
    static void main(QObject* context, std::function<void()> task);
    static void main(std::function<void()> task) { main(nullptr, std::move(task)); }
    // From a worker: queued to the main thread and run there only while `guard`'s object is
    // still alive. Take the guard on the main thread before the work goes to the pool: the worker
    // then never reads the object, which the main thread may be destroying meanwhile.
    static void mainIfAlive(const QPointer<QObject>& guard, std::function<void()> task);
    // Runs on the global pool; come back with main().
    static void global(std::function<void()> task);
    // Runs on the main thread after `ms` of Clock time.
    static Clock::TaskId after(qint64 ms, QObject* context, std::function<void()> task);
    static void cancel(Clock::TaskId id);
    // Tests: wait until the pool is idle, then run what it queued to the main thread.
    static void drainGlobal();
};
