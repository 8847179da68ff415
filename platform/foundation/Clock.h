#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

// The one source of time. The app runs on the real clock; tests install a ManualClock and move
// time forward, so every delay, countdown and timeout in the app goes through here.
class Clock {
public:
    using TaskId = quint64;

    virtual ~Clock() = default;

    static Clock& current();
    // Takes no ownership; nullptr goes back to the real clock.
    static void install(Clock* clock);

    virtual QDateTime now() const = 0;
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }

    // Runs `task` on the main thread after `delayMs`, unless `context` is gone by then or the
    // task was cancelled. Callable from any thread.
    virtual TaskId schedule(qint64 delayMs, QObject* context, std::function<void()> task) = 0;
    virtual void cancel(TaskId id) = 0;
};
