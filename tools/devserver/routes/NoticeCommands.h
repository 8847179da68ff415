#pragma once

#include <QString>
#include <QVariantMap>

class DevServer;

// The notice side of the dev server: the messaging hub's navigation address, messaging tokens
// ("getrongvalidtoken"), the commands that mark pushed messages read, sending sample notices,
// and a small HTTP test API to send notices, kick a user or revoke a messaging token while the
// app runs (parameters in the query or the form body), for example:
//   curl -d '' 'http://127.0.0.1:8765/devserver/notice?user=10001&kind=pmsgreceivecomment'
//   (each notice comes of a sample account acting on the user then; kind "all" sends every kind
//   there is something to tell of), /devserver/kick?user=10001, /devserver/revoke-token?user=10001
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
