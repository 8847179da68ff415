/*
 * Forwards work to Qt's event loop, the global thread pool or the current Clock, and keeps no
 * queue of its own.
 */
#include "platform/foundation/Dispatch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

void Dispatch::main(QObject* context, std::function<void()> task)
{
    if (context) {
        QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
}

void Dispatch::mainIfAlive(const QPointer<QObject>& guard, std::function<void()> task)
{
    // The application object outlives the pool's tasks: it joins the pool as it goes.
    main(nullptr, [guard, task = std::move(task)]() {
        // Tested on the main thread right before the call, so a task whose object died while it
        // waited is dropped.
        if (guard)
            task();
    });
}

void Dispatch::global(std::function<void()> task)
{
    QThreadPool::globalInstance()->start(std::move(task));
}

Clock::TaskId Dispatch::after(qint64 ms, QObject* context, std::function<void()> task)
{
    return Clock::current().schedule(ms, context, std::move(task));
}

void Dispatch::cancel(Clock::TaskId id)
{
    Clock::current().cancel(id);
}

void Dispatch::drainGlobal()
{
    // Waiting comes first, so that what the workers posted is already queued when the events are
    // processed.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}
