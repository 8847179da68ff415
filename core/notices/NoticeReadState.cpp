#include "core/notices/NoticeReadState.h"

#include "core/net/NoticeServerCommands.h"
#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "core/session/LastReadStamps.h"
#include "core/session/Session.h"
#include "platform/services/MessagingClient.h"

void NoticeReadState::markKindRead(const QString& kind)
{
    markKindReadOnServer(kind);
    MessagingClient::shared().clearMessagesUnreadStatus(MessagingMessage::Private, kind);
    NoticeStore::removeKind(kind);
}

void NoticeReadState::markKindReadOnServer(const QString& kind)
{
    NoticeServerCommands::markKindRead(
        kind, LastReadStamps::value(kind), &Session::shared(), [kind]() { LastReadStamps::save(kind); },
        CommandFailure::showRefusal);
}

void NoticeReadState::deletePushedNotice(const ArchivableRecord& pushedMessage, ReplyHandler success,
                                         ErrorHandler failure, QObject* context)
{
    NoticeServerCommands::deletePushedNotice(
        pushedMessage.valueForKey("msg_id").text(), context,
        [success]() {
            if (success)
                success({});
        },
        [failure](const CommandFailure& problem) {
            CommandFailure::showRefusal(problem);
            if (failure)
                failure(problem.text);
        });
}

QStringList NoticeReadState::unreadCountsByKind()
{
    QStringList counts;
    for (const QString& kind : NoticeKinds::sixCounted()) {
        const int count = MessagingClient::shared().getUnreadCount(MessagingMessage::Private, kind);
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

void NoticeReadState::reconcileUnreadCounts()
{
    MessagingClient& client = MessagingClient::shared();
    for (const QString& kind : NoticeKinds::all())
        client.limitUnreadCount(MessagingMessage::Private, kind, int(NoticeStore::notices(kind).size()));
}
