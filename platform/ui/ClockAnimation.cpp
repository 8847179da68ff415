/*
 * Turns clock time into eased progress, with one scheduled tick at a time. start() reports the
 * first value and arms a tick; each tick computes progress from the time since the start and
 * either arms the next or ends in finishNow(). Because ticks are not counted, a late one skips
 * ahead instead of stretching the animation.
 */
#include "platform/ui/ClockAnimation.h"

#include <QtMath>
#include <cmath>

namespace {
bool instantMode = false;
}

ClockAnimation::ClockAnimation(qint64 durationMs, QObject* parent) : QObject(parent), duration_(durationMs) {}

ClockAnimation::~ClockAnimation()
{
    if (pending_)
        Clock::current().cancel(pending_);
}

void ClockAnimation::setInstant(bool on)
{
    instantMode = on;
}

bool ClockAnimation::instant()
{
    return instantMode;
}

ClockAnimation* ClockAnimation::run(QObject* context, qint64 durationMs, bool animated,
                                    std::function<void(qreal)> update, std::function<void()> finished)
{
    // A duration of 0 makes start() finish at once, so both callbacks run before run() returns.
    // The object itself goes by deleteLater().
    auto* animation = new ClockAnimation(animated ? durationMs : 0, context);
    animation->setUpdate(std::move(update));
    animation->setFinished(std::move(finished));
    animation->setDeleteWhenFinished(true);
    animation->start();
    return animation;
}

ClockAnimation* ClockAnimation::loop(QObject* parent, qint64 cycleMs, int repeats, std::function<void(qreal)> update)
{
    // At least 1 ms, since 0 would finish at once instead of looping.
    auto* animation = new ClockAnimation(qMax<qint64>(cycleMs, 1), parent);
    animation->setEasing(QEasingCurve::Linear);
    animation->setRepeatCount(repeats);
    animation->setUpdate(std::move(update));
    animation->start();
    return animation;
}

qint64 ClockAnimation::totalDuration() const
{
    if (repeats_ <= 0)
        return -1;
    // 200 ms played 3 times with auto-reverse gives 1200.
    return duration_ * repeats_ * (autoReverse_ ? 2 : 1);
}

void ClockAnimation::start()
{
    stop();
    running_ = true;
    startMs_ = Clock::current().nowMs();
    // An endless animation has no end to jump to, so instant mode leaves it running.
    if (duration_ <= 0 || (instantMode && repeats_ > 0)) {
        finishNow();
        return;
    }
    if (update_)
        update_(valueAt(0));
    arm();
}

void ClockAnimation::stop()
{
    running_ = false;
    if (pending_)
        Clock::current().cancel(pending_);
    pending_ = 0;
}

void ClockAnimation::finishNow()
{
    stop();
    // Auto-reverse ends back where it began, so its last value is that of progress 0.
    if (update_)
        update_(autoReverse_ ? easing_.valueForProgress(0) : easing_.valueForProgress(1));
    if (finished_)
        finished_();
    if (deleteWhenFinished_)
        deleteLater();
}

void ClockAnimation::arm()
{
    // The last tick lands exactly on the end, so advancing the clock by the duration finishes.
    qint64 delay = tickMs;
    // With 100 ms in total and 96 gone, the next delay is 4 rather than 16.
    if (const qint64 total = totalDuration(); total >= 0)
        delay = qBound<qint64>(1, total - (Clock::current().nowMs() - startMs_), tickMs);
    pending_ = Clock::current().schedule(delay, this, [this]() {
        // This task has run, so stop() must not cancel its id.
        pending_ = 0;
        tick();
    });
}

qreal ClockAnimation::valueAt(qint64 elapsed) const
{
    // With a duration of 200 and 250 elapsed, leg is 1 and t is 0.25, which auto-reverse turns
    // into 0.75.
    const qint64 leg = elapsed / duration_;
    qreal t = qreal(elapsed % duration_) / qreal(duration_);
    if (autoReverse_ && (leg % 2) == 1)
        t = 1 - t;
    return easing_.valueForProgress(t);
}

void ClockAnimation::tick()
{
    if (!running_)
        return;
    const qint64 elapsed = Clock::current().nowMs() - startMs_;
    const qint64 total = totalDuration();
    if (total >= 0 && elapsed >= total) {
        finishNow();
        return;
    }
    if (update_)
        update_(valueAt(elapsed));
    // The update may have called stop().
    if (running_)
        arm();
}

QRect ClockAnimation::between(const QRect& from, const QRect& to, qreal progress)
{
    const auto at = [progress](int a, int b) { return int(std::lround(a + (b - a) * progress)); };
    return {at(from.x(), to.x()), at(from.y(), to.y()), at(from.width(), to.width()), at(from.height(), to.height())};
}
