#include "core/notices/NoticeReadState.h"

#include "helpers/SharedHelpers.h"
#include "core/net/ServerReply.h"
#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "core/session/Session.h"
#include "platform/services/MessagingClient.h"

namespace {
QVariantMap envelope(const QString& command, const QVariantMap& info)
{
    return {{"base", QVariantMap{{"lumeko_token", Session::instance().sessionModel().lumeko_token.text()},
                                 {"command", command}}},
            {"info", info}};
}
}

void NoticeReadState::markKindRead(const QString& kind)
{
    markKindReadOnServer(kind);
    MessagingClient::sharedClient().clearMessagesUnreadStatus(MessagingMessage::Private, kind);
    NoticeStore::removeKind(kind);
}

void NoticeReadState::markKindReadOnServer(const QString& kind)
{
    const QVariantMap info{{"msg_command", kind}, {"time_millis", SharedHelpers::lastReadTime(kind)}, {"msg_state", "20"}};
    RequestService::instance().send(
        envelope("setpushedmsgstatebytime", info),
        [kind](const QVariantMap& reply) {
            if (!ServerReply::isSuccess(reply))
                return SharedHelpers::showMessage(ServerReply::errtext(reply));
            SharedHelpers::saveLastReadTime(kind);
        },
        [](const QString&) {}, &Session::instance());
}

void NoticeReadState::deletePushedNotice(const ArchivableRecord& pushedMessage, ReplyHandler success,
                                         ErrorHandler failure, QObject* context)
{
    const QVariantList pushMsg{QVariantMap{{"msg_id", pushedMessage.valueForKey("msg_id").text()}, {"msg_state", "-1"}}};
    RequestService::instance().send(
        envelope("setpushedmsgstate", {{"push_msg", pushMsg}}),
        [success, failure](const QVariantMap& reply) {
            if (ServerReply::isSuccess(reply)) {
                if (success)
                    success(reply);
                return;
            }
            const QString errtext = ServerReply::errtext(reply);
            SharedHelpers::showMessage(errtext);
            if (failure)
                failure(errtext);
        },
        [failure](const QString& error) {
            if (failure)
                failure(error);
        },
        context);
}

QStringList NoticeReadState::unreadCountsByKind()
{
    QStringList counts;
    for (const QString& kind : NoticeKinds::sixCounted()) {
        const int count = MessagingClient::sharedClient().getUnreadCount(MessagingMessage::Private, kind);
        counts.append(count == -1 ? QStringLiteral("0") : QString::number(count));
    }
    return counts;
}

QString NoticeReadState::unreadTotal()
{
    long sum = 0;
    for (const QString& count : unreadCountsByKind())
        sum += count.toLong();
    return QString::number(sum);
}
