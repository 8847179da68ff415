#pragma once

#include "platform/foundation/Clock.h"

#include <QEasingCurve>
#include <QObject>
#include <QRect>
#include <functional>

// An animation driven by the app's one Clock: the real clock in the app, the manual clock in
// tests (advance() steps it). It reports progress 0..1 to `update` every tick and calls
// `finished` once at the end. With instant mode on (tests may switch it), or a duration of 0,
// it jumps to the end at start().
class ClockAnimation : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 tickMs = 16;

    ClockAnimation(qint64 durationMs, QObject* parent = nullptr);
    ~ClockAnimation() override;

    void setUpdate(std::function<void(qreal progress)> update) { update_ = std::move(update); }
    void setFinished(std::function<void()> finished) { finished_ = std::move(finished); }
    void setEasing(QEasingCurve curve) { easing_ = curve; }
    // Plays `count` times (0 = forever); with auto-reverse each play runs forward then back.
    void setRepeatCount(int count) { repeats_ = count; }
    void setAutoReverse(bool on) { autoReverse_ = on; }
    void setDeleteWhenFinished(bool on) { deleteWhenFinished_ = on; }

    void start();
    // Stops where it is; `finished` is not called.
    void stop();
    // Jumps to the end now and calls `finished`.
    void finishNow();
    bool isRunning() const { return running_; }
    qint64 duration() const { return duration_; }

    static void setInstant(bool on);
    static bool instant();

    // A started, linear animation that runs `update` over each cycle of `cycleMs`, `repeats`
    // times (0 = until stopped); owned by `parent`.
    static ClockAnimation* loop(QObject* parent, qint64 cycleMs, int repeats, std::function<void(qreal)> update);

    // One-shot: runs `update` over `durationMs` (or at once when !animated), then `finished`.
    static ClockAnimation* run(QObject* context, qint64 durationMs, bool animated, std::function<void(qreal)> update,
                               std::function<void()> finished = {});
    // The rectangle `progress` of the way from `from` to `to`, rounded to whole points.
    static QRect between(const QRect& from, const QRect& to, qreal progress);

private:
    void tick();
    void arm();
    qreal valueAt(qint64 elapsed) const;
    qint64 totalDuration() const;

    qint64 duration_;
    QEasingCurve easing_{QEasingCurve::InOutQuad};
    int repeats_ = 1;
    bool autoReverse_ = false;
    bool deleteWhenFinished_ = false;
    bool running_ = false;
    qint64 startMs_ = 0;
    Clock::TaskId pending_ = 0;
    std::function<void(qreal)> update_;
    std::function<void()> finished_;
};
