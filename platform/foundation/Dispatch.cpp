#include "platform/foundation/Dispatch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace {
QThreadPool* makeSerialPool()
{
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    return pool;
}

// Made once and kept for the program's life; its thread ends with the process.
QThreadPool& serialPool()
{
    static QThreadPool* const pool = makeSerialPool();
    return *pool;
}
}

void Dispatch::main(QObject* context, std::function<void()> task)
{
    if (context) {
        QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
}

void Dispatch::global(std::function<void()> task)
{
    QThreadPool::globalInstance()->start(std::move(task));
}

void Dispatch::serial(std::function<void()> task)
{
    serialPool().start(std::move(task));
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
    serialPool().waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}
