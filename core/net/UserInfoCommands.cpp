#include "core/net/UserInfoCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ServerReply.h"

void UserInfoCommands::userInfo(const QString& fansTime, const QString& giftTime, QObject* context,
                                std::function<void(UserInfoModelPtr)> done, FailureHandler failed)
{
    CommandCall::send<UserInfoModelPtr>(
        Envelope::make(QStringLiteral("getuserinfo"), {{"fans_time", fansTime}, {"gift_time", giftTime}}), userFrom,
        context, std::move(done), std::move(failed));
}

std::optional<UserInfoModelPtr> UserInfoCommands::userFrom(const QVariantMap& reply)
{
    if (reply.value("data").typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    auto user = std::make_shared<UserInfoModel>();
    user->setValuesForKeysWithDictionary(ServerReply::data(reply));
    return user;
}
