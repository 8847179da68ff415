/*
 * Keeps time as a millisecond count beside a list of tasks stamped with due times. schedule() only
 * records a task; advance() takes due ones through takeNextDue(), which moves the clock up to each
 * task's time before it runs. The mutex is free while a task runs, so tasks may schedule or
 * cancel.
 */
#include "platform/foundation/ManualClock.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <algorithm>

ManualClock::ManualClock(QDateTime start) : nowMs_(start.toMSecsSinceEpoch()) {}

QDateTime ManualClock::now() const
{
    QMutexLocker lock(&mutex_);
    return QDateTime::fromMSecsSinceEpoch(nowMs_);
}

Clock::TaskId ManualClock::schedule(qint64 delayMs, QObject* context, std::function<void()> task)
{
    QMutexLocker lock(&mutex_);
    const TaskId id = nextId_++;
    // With the clock at 1000, a delay of 50 and a lateness of 20 give a due time of 1070.
    tasks_.push_back(
        {id, nowMs_ + std::max<qint64>(0, delayMs) + latenessMs_, id, context, context != nullptr, std::move(task)});
    return id;
}

void ManualClock::cancel(TaskId id)
{
    QMutexLocker lock(&mutex_);
    std::erase_if(tasks_, [id](const Task& t) { return t.id == id; });
}

bool ManualClock::takeNextDue(qint64 until, Task& out)
{
    QMutexLocker lock(&mutex_);
    auto it = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (it == tasks_.end() || it->due > until)
        return false;
    out = std::move(*it);
    tasks_.erase(it);
    // A task already overdue after setNow() must not turn the clock back.
    nowMs_ = std::max(nowMs_, out.due);
    return true;
}

void ManualClock::advance(qint64 ms)
{
    qint64 until;
    {
        QMutexLocker lock(&mutex_);
        until = nowMs_ + ms;
    }
    QCoreApplication::processEvents();
    Task task;
    // Advancing 100 from 0, a task run at 40 that schedules another 50 later sees it run too, at
    // 90.
    while (takeNextDue(until, task)) {
        if (!task.hasContext || task.context)
            task.fn();
        QCoreApplication::processEvents();
    }
    {
        QMutexLocker lock(&mutex_);
        nowMs_ = until;
    }
    QCoreApplication::processEvents();
}

void ManualClock::setNow(const QDateTime& time)
{
    QMutexLocker lock(&mutex_);
    nowMs_ = time.toMSecsSinceEpoch();
}

int ManualClock::pendingCount() const
{
    QMutexLocker lock(&mutex_);
    return int(tasks_.size());
}
