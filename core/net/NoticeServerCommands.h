#pragma once

#include "core/model/RecordValue.h"
#include "core/net/CommandFailure.h"

#include <QObject>

// The server's side of notices: the messaging service's token and the read or deleted state of
// pushed notices.
class NoticeServerCommands {
public:
    // "getrongvalidtoken": a fresh token for the messaging service (no value when none came).
    static void messagingToken(QObject* context, std::function<void(const RecordValue& token)> done,
                               FailureHandler failed);
    // "setpushedmsgstatebytime": every notice of `kind` up to `timeMillis` is read ("20").
    static void markKindRead(const QString& kind, const QString& timeMillis, QObject* context,
                             std::function<void()> done, FailureHandler failed);
    // "setpushedmsgstate": the pushed notice `msgId` is deleted ("-1").
    static void deletePushedNotice(const QString& msgId, QObject* context, std::function<void()> done,
                                   FailureHandler failed);

    static RecordValue parseMessagingToken(const QVariantMap& reply);
};
