#include "core/net/UserCommands.h"

#include "core/net/CommandCall.h"
#include "core/net/Envelope.h"
#include "core/net/ReplyRecords.h"

void UserCommands::userInfo(const QString& fansTime, const QString& giftTime, QObject* context,
                            std::function<void(const UserInfoModel&)> done, FailureHandler failed)
{
    const QVariantMap info{{"fans_time", fansTime}, {"gift_time", giftTime}};
    CommandCall::send<UserInfoModel>(Envelope::make("getuserinfo", info), parseUserInfo, context, std::move(done),
                                     std::move(failed));
}

UserInfoModel UserCommands::parseUserInfo(const QVariantMap& reply)
{
    return ReplyRecords::fromData<UserInfoModel>(reply);
}
