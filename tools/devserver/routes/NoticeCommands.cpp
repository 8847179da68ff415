#include "tools/devserver/routes/NoticeCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/transport/MessagingHub.h"
#include "tools/devserver/world/ActionNotices.h"
#include "tools/devserver/world/PushedNoticeLog.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <atomic>
#include <httplib.h>

namespace {

QString param(const httplib::Request& request, const char* name)
{
    return QString::fromStdString(request.get_param_value(name));
}

void answerTestCall(httplib::Response& response, int status, const QVariantMap& body)
{
    response.status = status;
    response.set_content(QJsonDocument(QJsonObject::fromVariantMap(body)).toJson(QJsonDocument::Compact).toStdString(),
                         "application/json");
}

// The test API acts on sample users only.
bool knownUser(DevServer& server, const QString& userId)
{
    return server.data().userWhere("user_id", userId).has_value();
}
}

QVariantMap NoticeCommands::senderFields(DevServer& server, const QString& userId)
{
    const QVariantMap user = server.data().person(userId).value_or(QVariantMap{{"user_id", userId}});
    return {{"sender_id", userId},
            {"sender_name", user.value("user_name")},
            {"sender_type", user.value("user_type")},
            {"sender_portrait_uri", user.value("portrait_uri")}};
}

QString NoticeCommands::sendNotice(DevServer& server, const QString& userId, const QString& kind,
                                   const QVariantMap& about)
{
    if (!SampleNotices::isKind(kind))
        return {};
    // The list keeps what the push carried.
    const QString mediaBase = server.host() + "/media";
    QVariantMap listed = SampleNotices::payload(server.data(), kind, userId, mediaBase).value("data").toMap();
    listed.insert(about);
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
        for (const QVariant& message : messages)
            if (message.toMap().value("msg_id").toString().isEmpty())
                return CommandReply::fail(CommandReply::badParameters);
        // A user deletes only their own notices; one id of anyone else's refuses the whole list.
        const QString userId = user->value("user_id").toString();
        QStringList dropped;
        for (const QVariant& message : messages)
            if (message.toMap().value("msg_state").toString() == QLatin1String("-1"))
                dropped.append(message.toMap().value("msg_id").toString());
        for (const QString& msgId : dropped)
            if (!server.pushedNotices().owns(userId, msgId))
                return CommandReply::fail(QStringLiteral("消息不存在"));
        for (const QString& msgId : dropped)
            server.pushedNotices().forget(userId, msgId);
        return CommandReply::ok();
    });

    server.get("/messaging/navi", [&server](const httplib::Request& request, httplib::Response& response) {
        if (!server.messaging().acceptsAppKey(QString::fromStdString(request.get_header_value("App-Key"))))
            return answerTestCall(response, 403, {{"error", "unknown app key"}});
        if (!server.messaging().ensureStarted())
            return answerTestCall(response, 503, {{"error", "messaging hub is not running"}});
        answerTestCall(response, 200, {{"port", server.messaging().port()}});
    });

    server.post("/devserver/notice", [&server](const httplib::Request& request, httplib::Response& response) {
        if (!server.allowsTestEndpoints(request))
            return answerTestCall(response, 403, {{"error", "test endpoints are closed to this peer"}});
        const QString user = param(request, "user");
        const QString kind = param(request, "kind");
        if (!knownUser(server, user))
            return answerTestCall(response, 404, {{"error", "no such user"}});
        if (kind != QLatin1String("all") && !SampleNotices::isKind(kind))
            return answerTestCall(response, 400, {{"error", "unknown notice kind"}});
        // Each notice comes of something done to the user now; "all" sends every kind this world
        // has something to tell of, and names the others.
        const QStringList kinds = kind == QLatin1String("all") ? SampleNotices::kinds() : QStringList{kind};
        QVariantList sent;
        QVariantMap skipped;
        for (const QString& each : kinds) {
            const ActionNotices::Staged notice = ActionNotices::staged(server, user, each);
            if (!notice.refusal.isEmpty() && kinds.size() == 1)
                return answerTestCall(response, 409, {{"error", notice.refusal}});
            if (notice.refusal.isEmpty())
                sent.append(QVariantMap{{"kind", each}, {"msg_id", notice.msgId}});
            else
                skipped.insert(each, notice.refusal);
        }
        answerTestCall(response, 200, {{"sent", sent}, {"skipped", skipped}});
    });

    // What the messaging service does to a user: the account signed in elsewhere, or its
    // messaging token stopped being valid.
    const QList<QPair<QString, std::function<void(MessagingHub&, const QString&)>>> userActions{
        {"/devserver/kick", [](MessagingHub& hub, const QString& user) { hub.kick(user); }},
        {"/devserver/revoke-token", [](MessagingHub& hub, const QString& user) { hub.revokeToken(user); }},
    };
    for (const auto& userAction : userActions) {
        const auto& action = userAction.second;
        server.post(userAction.first, [&server, action](const httplib::Request& request, httplib::Response& response) {
            if (!server.allowsTestEndpoints(request))
                return answerTestCall(response, 403, {{"error", "test endpoints are closed to this peer"}});
            const QString user = param(request, "user");
            if (!knownUser(server, user))
                return answerTestCall(response, 404, {{"error", "no such user"}});
            action(server.messaging(), user);
            answerTestCall(response, 200, {{"user", user}});
        });
    }
}
