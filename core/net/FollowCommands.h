#pragma once

#include "core/net/CommandFailure.h"

#include <QObject>

// Following people.
class FollowCommands {
public:
    // Posted on the default centre once the server agreed to a follow change, whichever screen
    // asked and whether or not it is still there: user info "user_id" and "followed"
    // (a bool). Lists the user may return to show the new state by it.
    static inline const QString followChanged = QStringLiteral("FollowStateChanged");

    // "attentiondo": follow `userId`, or stop following when `follow` is false.
    static void setFollowing(const QString& userId, bool follow, QObject* context, std::function<void()> done,
                             FailureHandler failed);
};
