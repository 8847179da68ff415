#pragma once

#include "platform/foundation/Clock.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QTimer>

class RealClock : public Clock {
public:
    QDateTime now() const override;
    TaskId schedule(qint64 delayMs, QObject* context, std::function<void()> task) override;
    void cancel(TaskId id) override;

private:
    QMutex mutex_;
    TaskId nextId_ = 1;
    // Scheduled but not armed yet (the main thread arms them): a cancel takes them out here.
    QSet<TaskId> unarmed_;
    QHash<TaskId, QPointer<QTimer>> timers_;
};
