/*
 * Registers POST endpoints that act on sample users and answer in JSON. Each handler checks the
 * peer first, then the user, and acts only after both, so a peer that is not admitted gets 403
 * whatever it names. Who is admitted is one setting under mutex_, read again on every request, so
 * setPeers() takes effect while the server runs. The handlers refer to this object and to the
 * server, so both must outlive the routes.
 */
#include "tools/devserver/routes/TestApi.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/transport/MessagingHub.h"
#include "tools/devserver/world/ActionNotices.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <httplib.h>

namespace {

QString param(const httplib::Request& request, const char* name)
{
    // A missing parameter comes back as an empty string, not as an error.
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

bool isLoopback(const std::string& address)
{
    const QString peer = QString::fromStdString(address);
    // The whole 127. range counts, not just one address. An IPv4 peer on a dual-stack socket is
    // reported with the ::ffff: prefix, hence the third form.
    return peer.startsWith(QLatin1String("127.")) || peer == QLatin1String("::1")
        || peer.startsWith(QLatin1String("::ffff:127."));
}
}

void TestApi::setPeers(Peers who)
{
    std::lock_guard lock(mutex_);
    peers_ = who;
}

bool TestApi::admits(const httplib::Request& request) const
{
    // Requests are handled on other threads than the one that may be calling setPeers().
    std::lock_guard lock(mutex_);
    // Nobody matches neither side, so it shuts out loopback peers as well.
    return peers_ == Peers::Anyone || (peers_ == Peers::Loopback && isLoopback(request.remote_addr));
}

void TestApi::install(DevServer& server)
{
    server.post("/devserver/notice", [this, &server](const httplib::Request& request, httplib::Response& response) {
        if (!admits(request))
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
            // A single kind that cannot be staged fails the call with 409. Under "all" the refusal
            // goes into "skipped" and the loop goes on, so the answer is 200 even if "sent" stays
            // empty.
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
        // The action is captured by value, because userActions is gone once install() returns
        // while the handler stays registered.
        server.post(userAction.first,
                    [this, &server, action](const httplib::Request& request, httplib::Response& response) {
                        if (!admits(request))
                            return answerTestCall(response, 403, {{"error", "test endpoints are closed to this peer"}});
                        const QString user = param(request, "user");
                        if (!knownUser(server, user))
                            return answerTestCall(response, 404, {{"error", "no such user"}});
                        // The action returns nothing, so the 200 says only that the user is known
                        // and the call was made.
                        action(server.messaging(), user);
                        answerTestCall(response, 200, {{"user", user}});
                    });
    }
}
