/*
 * Supplies the non-template parts of sending: the call without a record and the two ways of
 * reporting failure.
 */
#include "core/net/CommandCall.h"

namespace {
// The value is ignored; it only fills the record, because sendReading treats an empty one as
// unreadable.
bool nothingToRead(const QVariantMap&)
{
    return true;
}
}

void CommandCall::send(QVariantMap envelope, QObject* context, std::function<void()> done, FailureHandler failed)
{
    send<bool>(
        std::move(envelope), nothingToRead, context,
        [done = std::move(done)](bool) {
            if (done)
                done();
        },
        std::move(failed));
}

void CommandCall::fail(const FailureHandler& failed, const CommandFailure& failure)
{
    if (failed)
        failed(failure);
}

void CommandCall::unreadable(const FailureHandler& failed)
{
    RequestService::showServerDataAlertOnce();
    fail(failed, CommandFailure::unreadable());
}
