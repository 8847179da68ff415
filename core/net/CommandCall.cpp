#include "core/net/CommandCall.h"

#include "core/net/ReplyPipeline.h"
#include "core/net/RequestService.h"
#include "core/net/ServerReply.h"

#include <QPointer>

void CommandCall::sendReading(const QVariantMap& envelope, ReadStep read, QObject* context, FailureHandler given)
{
    QPointer<QObject> guard(context);
    // A caller that has nothing to do on failure passes none.
    FailureHandler failed = [given](const CommandFailure& failure) {
        if (given)
            given(failure);
    };
    RequestService::instance().send(
        envelope,
        [guard, read, failed](const QVariantMap& reply) {
            ReplyPipeline::run(guard, [reply, read, failed]() -> std::function<void()> {
                if (!ServerReply::isSuccess(reply))
                    return [failed, text = ServerReply::errtext(reply)]() { failed({CommandFailure::Kind::Refused, text}); };
                if (std::function<void()> step = read(reply))
                    return step;
                return [failed]() { failed({CommandFailure::Kind::Unreadable, {}}); };
            });
        },
        [failed](const QString& error) { failed({CommandFailure::Kind::Transport, error}); }, context);
}

void CommandCall::sendForStatus(const QVariantMap& envelope, QObject* context, std::function<void()> done,
                                FailureHandler failed)
{
    sendReading(
        envelope,
        [done](const QVariantMap&) -> std::function<void()> {
            return [done]() {
                if (done)
                    done();
            };
        },
        context, std::move(failed));
}
