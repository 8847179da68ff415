#pragma once

#include "platform/foundation/Clock.h"

#include <QMutex>
#include <QPointer>
#include <QTimeZone>
#include <vector>

// Time that moves only when a test says so. advance() runs every due task in time order, with
// the main event queue drained between tasks, so work queued by a task runs before the next one.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 3, 14), QTime(9, 30), QTimeZone(8 * 3600)));

    QDateTime now() const override;
    TaskId schedule(qint64 delayMs, QObject* context, std::function<void()> task) override;
    void cancel(TaskId id) override;

    void advance(qint64 ms);
    // A busy main thread: every task scheduled from now on runs `ms` after it asked to.
    void setLateness(qint64 ms) { latenessMs_ = ms; }
    void setNow(const QDateTime& time);
    int pendingCount() const;

private:
    struct Task {
        TaskId id;
        qint64 due;
        quint64 order;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> fn;
    };
    bool takeNextDue(qint64 until, Task& out);

    mutable QMutex mutex_;
    qint64 nowMs_;
    qint64 latenessMs_ = 0;
    TaskId nextId_ = 1;
    std::vector<Task> tasks_;
};
