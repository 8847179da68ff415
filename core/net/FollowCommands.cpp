#include "core/net/FollowCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"

void FollowCommands::setFollowing(const QString& userId, bool follow, QObject* context, std::function<void()> done,
                                  FailureHandler failed)
{
    const QVariantMap info{{"action_mark", follow ? "true" : "false"}, {"user_id", userId}};
    CommandCall::send(Envelope::make("attentiondo", info), context, std::move(done), std::move(failed));
}
