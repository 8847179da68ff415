#pragma once

#include "core/model/UserInfoModel.h"
#include "core/net/CommandFailure.h"

#include <QObject>
#include <optional>

// What the server knows of the signed-in user.
class UserCommands {
public:
    // "getuserinfo", with the last-read stamps of the fans and gift notices.
    static void userInfo(const QString& fansTime, const QString& giftTime, QObject* context,
                         std::function<void(const UserInfoModel&)> done, FailureHandler failed);

    static std::optional<UserInfoModel> readUserInfo(const QVariantMap& reply);
};
