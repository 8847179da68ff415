/*
 * Runs tasks on the main thread through one single-shot timer each. An id waits in unarmed_ until
 * the queued call arms its timer, then moves to timers_ until it fires or is cancelled. The mutex
 * guards both containers, as schedule() and cancel() may be called from other threads.
 */
#include "platform/foundation/RealClock.h"

#include <QCoreApplication>
#include <QMutexLocker>

QDateTime RealClock::now() const
{
    return QDateTime::currentDateTime();
}

Clock::TaskId RealClock::schedule(qint64 delayMs, QObject* context, std::function<void()> task)
{
    TaskId id;
    {
        QMutexLocker lock(&mutex_);
        id = nextId_++;
        unarmed_.insert(id);
    }
    QPointer<QObject> guard(context);
    // A null guard alone could mean either no context or a destroyed one; only the latter drops
    // the task.
    const bool hasContext = context != nullptr;
    // Timers belong to the main thread, so a task scheduled from a worker is armed there.
    QMetaObject::invokeMethod(
        qApp,
        [this, id, delayMs, guard, hasContext, task = std::move(task)]() mutable {
            auto* timer = new QTimer(qApp);
            {
                // One lock covers leaving unarmed_ and entering timers_, so a cancel cannot fall
                // between them.
                QMutexLocker lock(&mutex_);
                // Cancelled before it was armed (a press lifted before the queue reached here).
                if (!unarmed_.remove(id) || (hasContext && !guard)) {
                    delete timer;
                    return;
                }
                timers_.insert(id, timer);
            }
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer, &QTimer::timeout, qApp, [this, id, timer, guard, hasContext, task]() {
                {
                    QMutexLocker lock(&mutex_);
                    // Forgotten before the task runs, so a task cancelling its own id finds
                    // nothing.
                    timers_.remove(id);
                }
                timer->deleteLater();
                if (!hasContext || guard)
                    task();
            });
            timer->start(int(std::max<qint64>(0, delayMs)));
        },
        Qt::QueuedConnection);
    return id;
}

void RealClock::cancel(TaskId id)
{
    QPointer<QTimer> timer;
    {
        QMutexLocker lock(&mutex_);
        if (unarmed_.remove(id))
            return;
        timer = timers_.take(id);
    }
    if (timer) {
        // A timer may be stopped only from its own thread, so the call goes there.
        QMetaObject::invokeMethod(timer, [timer]() {
            if (timer) {
                timer->stop();
                timer->deleteLater();
            }
        });
    }
}
