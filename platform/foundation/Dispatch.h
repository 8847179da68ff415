#pragma once

#include "platform/foundation/Clock.h"

#include <QObject>
#include <functional>

// The app's queues: the main thread, a shared pool of workers, and delays on the one Clock.
class Dispatch {
public:
    // Queued to the main thread; dropped when `context` is gone by then.
    static void main(QObject* context, std::function<void()> task);
    static void main(std::function<void()> task) { main(nullptr, std::move(task)); }
    // Runs on the global pool; come back with main().
    static void global(std::function<void()> task);
    // Runs on the one worker kept for it, after every task given before: what one task
    // allocates and a later one frees stays with one thread's allocator, and the thread is
    // never started anew.
    static void serial(std::function<void()> task);
    // Runs on the main thread after `ms` of Clock time.
    static Clock::TaskId after(qint64 ms, QObject* context, std::function<void()> task);
    static void cancel(Clock::TaskId id);
    // Tests: wait until the pool and the serial worker are idle, then run what they queued to
    // the main thread.
    static void drainGlobal();
};
