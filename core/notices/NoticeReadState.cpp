#include "core/notices/NoticeReadState.h"

#include "categories/TolvanKit.h"
#include "core/net/ServerReply.h"
#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "core/session/SessionId.h"
#include "platform/services/MessagingClient.h"

namespace {
QVariantMap envelope(const QString& command, const QVariantMap& info)
{
    return {{"base", QVariantMap{{"lumeko_token", SessionId::shareInstance().qiniTokenModel().lumeko_token.text()},
                                 {"command", command}}},
            {"info", info}};
}
}

void NoticeReadState::deletPushWithType(const QString& kind)
{
    setPushedMsgStateByTime(kind);
    MessagingClient::sharedClient().clearMessagesUnreadStatus(MessagingMessage::Private, kind);
    NoticeStore::removeKind(kind);
}

void NoticeReadState::setPushedMsgStateByTime(const QString& kind)
{
    const QVariantMap info{{"msg_command", kind}, {"time_millis", TolvanKit::getcurrentData(kind)}, {"msg_state", "20"}};
    QVLumekoNetService::sharedInstance().getVedioListWithPhone(
        envelope("setpushedmsgstatebytime", info),
        [kind](const QVariantMap& reply) {
            if (!ServerReply::isSuccess(reply))
                return TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
            TolvanKit::savecurrentData(kind);
        },
        [](const QString&) {}, &SessionId::shareInstance());
}

void NoticeReadState::deletePushInfoWith(const CustomCoding& pushedMessage, ReplyHandler success,
                                         ErrorHandler failure, QObject* context)
{
    const QVariantList pushMsg{QVariantMap{{"msg_id", pushedMessage.valueForKey("msg_id").text()}, {"msg_state", "-1"}}};
    QVLumekoNetService::sharedInstance().getVedioListWithPhone(
        envelope("setpushedmsgstate", {{"push_msg", pushMsg}}),
        [success, failure](const QVariantMap& reply) {
            if (ServerReply::isSuccess(reply)) {
                if (success)
                    success(reply);
                return;
            }
            const QString errtext = ServerReply::errtext(reply);
            TolvanKit::alertViewMySelf(errtext);
            if (failure)
                failure(errtext);
        },
        [failure](const QString& error) {
            if (failure)
                failure(error);
        },
        context);
}

QStringList NoticeReadState::getPushUnreadTypeCountWithPerson()
{
    QStringList counts;
    for (const QString& kind : NoticeKinds::sixCounted()) {
        const int count = MessagingClient::sharedClient().getUnreadCount(MessagingMessage::Private, kind);
        counts.append(count == -1 ? QStringLiteral("0") : QString::number(count));
    }
    return counts;
}

QString NoticeReadState::getSixKindNewNumber()
{
    long sum = 0;
    for (const QString& count : getPushUnreadTypeCountWithPerson())
        sum += count.toLong();
    return QString::number(sum);
}
