#pragma once

#include <QString>

class DevServer;

// The notice side of the dev server: the messaging hub's navigation address, the commands that
// mark pushed messages read, sending sample notices, and a small HTTP test API to send notices,
// kick a user or revoke a messaging token while the app runs:
//   POST /devserver/notice?user=10001&kind=pmsgreceivecomment   (kind "all": one of each)
//   POST /devserver/kick?user=10001
//   POST /devserver/revoke-token?user=10001
class NoticeCommands {
public:
    static void install(DevServer& server);
    // Sends the sample notice of `kind` to the user; returns its "msg_id" (empty for an
    // unknown kind).
    static QString sendNotice(DevServer& server, const QString& userId, const QString& kind);
};
