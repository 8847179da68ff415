/*
 * Sends sample notices and answers the commands around them: messaging tokens, read marks,
 * deletion and the hub's address. A notice is first recorded in the pushed notice log, which gives
 * it its id, and then goes out through the messaging hub carrying that id. The state commands
 * later act on the same log, so the id a client received live is the one it deletes by. The
 * address lookup is a plain HTTP route with status codes, unlike the envelope commands.
 */
#include "tools/devserver/routes/NoticeCommands.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/CommandReply.h"
#include "tools/devserver/transport/MessagingHub.h"
#include "tools/devserver/world/PushedNoticeLog.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <atomic>
#include <httplib.h>

namespace {

// Used only by the HTTP route, where the outcome is in the status code as well as the body.
void answerJson(httplib::Response& response, int status, const QVariantMap& body)
{
    response.status = status;
    response.set_content(QJsonDocument(QJsonObject::fromVariantMap(body)).toJson(QJsonDocument::Compact).toStdString(),
                         "application/json");
}
}

QVariantMap NoticeCommands::senderFields(DevServer& server, const QString& userId)
{
    // For an id with no person the fallback map holds just the id, so "sender_id" is still filled
    // while the name, type and portrait are null.
    const QVariantMap user = server.data().person(userId).value_or(QVariantMap{{"user_id", userId}});
    return {{"sender_id", userId},
            {"sender_name", user.value("user_name")},
            {"sender_type", user.value("user_type")},
            {"sender_portrait_uri", user.value("portrait_uri")}};
}

// The unknown kind is turned away before the log or the hub is touched, so an empty result means
// nothing was kept or sent.
QString NoticeCommands::sendNotice(DevServer& server, const QString& userId, const QString& kind,
                                   const QVariantMap& about)
{
    if (!SampleNotices::isKind(kind))
        return {};
    // The list keeps what the push carried.
    const QString mediaBase = server.host() + "/media";
    // Starts from the sample fields and lets those in `about` replace the ones of the same name;
    // fields `about` does not give keep their sample values.
    QVariantMap listed = SampleNotices::payload(server.data(), kind, userId, mediaBase).value("data").toMap();
    listed.insert(about);
    // Must come before the send, because the message needs the id that recording returns. A user
    // who is not connected can still find the notice in the list.
    const QString msgId = server.pushedNotices().record(userId, kind, listed);
    server.messaging().send(userId, SampleNotices::message(server.data(), kind, userId, mediaBase, msgId, about));
    return msgId;
}

void NoticeCommands::install(DevServer& server)
{
    // A fresh messaging token; the user's previous one stops being accepted by the hub.
    server.route("getrongvalidtoken", [&server](const QVariantMap& env) {
        const auto user =
            server.data().userWhere("lumeko_token", env.value("base").toMap().value("lumeko_token").toString());
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        return CommandReply::ok(
            QVariantMap{{"rong_token", server.data().issueMessagingToken(user->value("user_id").toString())}});
    });

    server.route("setpushedmsgstatebytime", [&server](const QVariantMap& env) {
        if (!server.userOf(env))
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariantMap in = DevServer::infoOf(env);
        // The kind and time are passed on unchecked; a missing or unreadable "time_millis" becomes
        // 0.
        server.pushedNotices().markRead(server.userOf(env)->value("user_id").toString(),
                                        in.value("msg_command").toString(), in.value("time_millis").toLongLong());
        return CommandReply::ok();
    });

    server.route("setpushedmsgstate", [&server](const QVariantMap& env) {
        const auto user =
            server.data().userWhere("lumeko_token", env.value("base").toMap().value("lumeko_token").toString());
        if (!user)
            return CommandReply::fail(CommandReply::notSignedIn);
        const QVariantList messages = DevServer::infoOf(env).value("push_msg").toList();
        if (messages.isEmpty())
            return CommandReply::fail(CommandReply::badParameters);
        // Every entry must have an id, even one that asks for no deletion, and the whole list is
        // checked before any entry is acted on.
        for (const QVariant& message : messages)
            if (message.toMap().value("msg_id").toString().isEmpty())
                return CommandReply::fail(CommandReply::badParameters);
        // A user deletes only their own notices; one id of anyone else's refuses the whole list.
        const QString userId = user->value("user_id").toString();
        // Only state "-1" means delete. Entries with another state are accepted and change
        // nothing, so a list without "-1" still answers ok.
        QStringList dropped;
        for (const QVariant& message : messages)
            if (message.toMap().value("msg_state").toString() == QLatin1String("-1"))
                dropped.append(message.toMap().value("msg_id").toString());
        // Ownership is checked in a pass of its own before the first removal: with one own id and
        // one foreign id the request fails and the own notice stays.
        for (const QString& msgId : dropped)
            if (!server.pushedNotices().owns(userId, msgId))
                return CommandReply::fail(QStringLiteral("消息不存在"));
        for (const QString& msgId : dropped)
            server.pushedNotices().forget(userId, msgId);
        return CommandReply::ok();
    });

    server.get("/messaging/navi", [&server](const httplib::Request& request, httplib::Response& response) {
        // The key is checked before ensureStarted, so a request with an unknown key does not start
        // the hub.
        if (!server.messaging().acceptsAppKey(QString::fromStdString(request.get_header_value("App-Key"))))
            return answerJson(response, 403, {{"error", "unknown app key"}});
        if (!server.messaging().ensureStarted())
            return answerJson(response, 503, {{"error", "messaging hub is not running"}});
        // The port is read only after the hub is known to run.
        answerJson(response, 200, {{"port", server.messaging().port()}});
    });
}
