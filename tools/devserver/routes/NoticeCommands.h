#pragma once

#include <QString>
#include <QVariantMap>

class DevServer;

// The notice side of the dev server: the messaging hub's navigation address, messaging tokens
// ("getrongvalidtoken"), the commands that mark pushed messages read and sending sample notices
// (the HTTP API that sends them while the app runs is TestApi).
class NoticeCommands {
public:
    static void install(DevServer& server);
    // Sends a notice of `kind` to the user, live through the messaging hub and kept for
    // "getpushedmsg"; `about` gives the fields of what happened (sender, question...) over the
    // sample ones. Returns its "msg_id" (empty for an unknown kind).
    static QString sendNotice(DevServer& server, const QString& userId, const QString& kind,
                              const QVariantMap& about = {});
    // The sender fields of a notice caused by `userId`.
    static QVariantMap senderFields(DevServer& server, const QString& userId);
};
