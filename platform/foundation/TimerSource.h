#pragma once

#include "platform/foundation/Clock.h"

#include <QObject>
#include <functional>

// A repeating timer on the Clock, like a one-second dispatch timer source: the first firing can
// come at once, and it stops when cancelled or destroyed (so a closed screen's countdown ends).
class TimerSource : public QObject {
    Q_OBJECT
public:
    explicit TimerSource(qint64 intervalMs, QObject* parent = nullptr);
    ~TimerSource() override;

    void start(std::function<void()> handler, bool fireAtOnce = true);
    void cancel();
    bool isRunning() const { return running_; }

private:
    void arm(qint64 delay);

    qint64 interval_;
    std::function<void()> handler_;
    Clock::TaskId pending_ = 0;
    bool running_ = false;
};
