#include "platform/foundation/Dispatch.h"

#include "platform/foundation/SerialWorker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace {
// Made once and kept for the program's life; its thread ends with the process.
SerialWorker& serialWorker()
{
    static SerialWorker* const worker = new SerialWorker;
    return *worker;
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
    serialWorker().run(std::move(task));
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
    serialWorker().waitForIdle();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}
