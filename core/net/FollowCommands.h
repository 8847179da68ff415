#pragma once

#include "core/net/CommandFailure.h"

#include <QObject>

// Following people.
class FollowCommands {
public:
    // "attentiondo": follow `userId`, or stop following when `follow` is false.
    static void setFollowing(const QString& userId, bool follow, QObject* context, std::function<void()> done,
                             FailureHandler failed);
};
