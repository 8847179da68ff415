/*
 * Repeats a handler through single Clock tasks, each arming its successor when it fires, so one
 * stored id is enough to stop the chain.
 */
#include "platform/foundation/TimerSource.h"

TimerSource::TimerSource(qint64 intervalMs, QObject* parent) : QObject(parent), interval_(intervalMs) {}

TimerSource::~TimerSource()
{
    cancel();
}

void TimerSource::start(std::function<void()> handler, bool fireAtOnce)
{
    cancel();
    handler_ = std::move(handler);
    running_ = true;
    arm(fireAtOnce ? 0 : interval_);
}

void TimerSource::cancel()
{
    running_ = false;
    if (pending_)
        Clock::current().cancel(pending_);
    pending_ = 0;
}

void TimerSource::arm(qint64 delay)
{
    pending_ = Clock::current().schedule(delay, this, [this]() {
        pending_ = 0;
        if (!running_)
            return;
        // The next firing is armed before the handler runs, so a handler that calls cancel() stops
        // that one too.
        arm(interval_);
        handler_();
    });
}
