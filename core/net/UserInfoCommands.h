#pragma once

#include "core/model/UserInfoModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>
#include <optional>

// The signed-in user's own record.
class UserInfoCommands {
public:
    // "getuserinfo" with the last-read stamps of the fans and gifts lists (milliseconds as text).
    static void userInfo(const QString& fansTime, const QString& giftTime, QObject* context,
                         std::function<void(UserInfoModelPtr)> done, FailureHandler failed);

    // The record filled from "data"; nothing when "data" is no map.
    static std::optional<UserInfoModelPtr> userFrom(const QVariantMap& reply);
};
