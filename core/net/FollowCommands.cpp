/*
 * Sends a follow change and reports the outcome twice: to the asking screen through its callbacks,
 * and to the other screens through a notification. The notification goes out on success only.
 */
#include "core/net/FollowCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

void FollowCommands::setFollowing(const QString& userId, bool follow, QObject* context, std::function<void()> done,
                                  FailureHandler failed)
{
    const QVariantMap info{{"action_mark", follow ? "true" : "false"}, {"user_id", userId}};
    // The answer is wanted even when the asking screen has gone: other screens show the change.
    const QPointer<QObject> asker(context);
    // A null QPointer can mean a destroyed asker or none given. This flag tells them apart, so a
    // caller that passed no context still gets its callbacks.
    const bool askerGiven = context != nullptr;
    const auto askerThere = [asker, askerGiven]() { return !askerGiven || asker; };
    CommandCall::send(
        Envelope::make("attentiondo", info), nullptr,
        [askerThere, done = std::move(done), userId, follow]() {
            if (askerThere() && done)
                done();
            // Posted outside the check above, so it goes out when the asker is gone, and after
            // done() when it is there.
            NotificationCenter::shared().post(followChanged, {}, {{"user_id", userId}, {"followed", follow}});
        },
        [askerThere, failed = std::move(failed)](const CommandFailure& failure) {
            if (askerThere() && failed)
                failed(failure);
        });
}
