#include "core/net/UserCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

void UserCommands::userInfo(const QString& fansTime, const QString& giftTime, QObject* context,
                            std::function<void(const UserInfoModel&)> done, FailureHandler failed)
{
    const QVariantMap info{{"fans_time", fansTime}, {"gift_time", giftTime}};
    CommandCall::sendReading<UserInfoModel>(Envelope::make("getuserinfo", info), readUserInfo, context, std::move(done),
                                            std::move(failed));
}

std::optional<UserInfoModel> UserCommands::readUserInfo(const QVariantMap& reply)
{
    // A reply whose "data" is no record describes nobody: the badge and session keep what they had.
    if (reply.value("data").typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return ReplyRecords::fromData<UserInfoModel>(reply);
}
