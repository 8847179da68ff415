#include "core/notices/NoticeConnection.h"

#include "core/net/NoticeServerCommands.h"
#include "core/session/Session.h"
#include "platform/foundation/Dispatch.h"
#include "platform/services/MessagingClient.h"

#include <QPointer>

namespace {
// The client calls back on its own thread; the session is only changed on the main thread.
void onMainWithSession(const QPointer<Session>& session, std::function<void(Session&)> task)
{
    if (Session* alive = session.data())
        Dispatch::main(alive, [alive, task]() { task(*alive); });
}
}

void NoticeConnection::connectMessaging()
{
    Session& session = Session::shared();
    const QPointer<Session> guard(&session);
    MessagingClient::shared().connectWithToken(
        session.sessionModel().rong_token.text(),
        [guard](const QString& userId) {
            // Kept for this run only; the record file is not rewritten for it.
            onMainWithSession(guard, [userId](Session& s) { s.sessionModel().rong_user_id = userId; });
        },
        [](int) {}, [guard]() { onMainWithSession(guard, [](Session&) { refreshMessagingToken(); }); });
}

void NoticeConnection::refreshMessagingToken()
{
    if (!Session::isSignedIn())
        return;
    NoticeServerCommands::messagingToken(
        &Session::shared(),
        [](const RecordValue& token) {
            Session& s = Session::shared();
            s.sessionModel().rong_token = token;
            s.saveSessionModel();
            s.setTokenRefreshRetries(s.tokenRefreshRetries() + 1);
            if (s.tokenRefreshRetries() <= maxReconnectingRefreshes)
                connectMessaging();
        },
        CommandFailure::showRefusal);
}

void NoticeConnection::installSessionHooks()
{
    Session::shared().setMessagingHooks({
        [] { connectMessaging(); },
        [] { MessagingClient::shared().disconnect(); },
        [] { MessagingClient::shared().logout(); },
    });
}
