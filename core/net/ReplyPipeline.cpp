/*
 * Runs work on the pool and its resulting steps on the main thread in ticket order. If ticket 1
 * finishes before ticket 0, it waits in `ready` until 0 has been delivered.
 */
#include "core/net/ReplyPipeline.h"

#include "platform/foundation/Dispatch.h"

#include <QMap>
#include <QPointer>

namespace {
struct Queue {
    quint64 issued = 0;
    quint64 delivered = 0;
    QMap<quint64, std::function<void()>> ready;
};

Queue& queue()
{
    static Queue state;
    return state;
}

void deliverInOrder()
{
    Queue& q = queue();
    while (!q.ready.isEmpty() && q.ready.firstKey() == q.delivered) {
        // Taken out and counted before it runs, so a step that re-enters this loop cannot run
        // twice.
        const std::function<void()> step = q.ready.take(q.delivered);
        ++q.delivered;
        if (step)
            step();
    }
}
}

void ReplyPipeline::run(QObject* context, Work work)
{
    const quint64 ticket = queue().issued++;
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    Dispatch::global([ticket, guard, guarded, work = std::move(work)]() {
        std::function<void()> step = work();
        Dispatch::main([ticket, guard, guarded, step = std::move(step)]() {
            // Inserted even when there is nothing to run, since a missing ticket would hold up
            // every later one.
            queue().ready.insert(ticket, [guard, guarded, step]() {
                if (step && (!guarded || guard))
                    step();
            });
            deliverInOrder();
        });
    });
}
