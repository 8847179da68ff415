#include "core/notices/NoticeConnection.h"

#include "categories/TolvanKit.h"
#include "core/net/QVLumekoNetService.h"
#include "core/net/ServerReply.h"
#include "core/session/SessionId.h"
#include "platform/foundation/Dispatch.h"
#include "platform/services/MessagingClient.h"

#include <QPointer>

namespace {
// The client calls back on its own thread; the session is only changed on the main thread.
void onMainWithSession(const QPointer<SessionId>& session, std::function<void(SessionId&)> task)
{
    if (SessionId* alive = session.data())
        Dispatch::main(alive, [alive, task]() { task(*alive); });
}
}

void NoticeConnection::connectWithRong()
{
    SessionId& session = SessionId::shareInstance();
    const QPointer<SessionId> guard(&session);
    MessagingClient::sharedClient().connectWithToken(
        session.qiniTokenModel().rong_token.text(),
        [guard](const QString& userId) {
            // Kept for this run only; the record file is not rewritten for it.
            onMainWithSession(guard, [userId](SessionId& s) { s.qiniTokenModel().rong_user_id = userId; });
        },
        [](int) {}, [guard]() { onMainWithSession(guard, [](SessionId&) { getRongToken(); }); });
}

void NoticeConnection::getRongToken()
{
    if (!SessionId::loginUser())
        return;
    SessionId& session = SessionId::shareInstance();
    const QVariantMap envelope{{"base", QVariantMap{{"lumeko_token", session.qiniTokenModel().lumeko_token.text()},
                                                    {"command", "getrongvalidtoken"}}}};
    QVLumekoNetService::sharedInstance().getVedioListWithPhone(
        envelope,
        [](const QVariantMap& reply) {
            if (!ServerReply::isSuccess(reply))
                return TolvanKit::alertViewMySelf(ServerReply::errtext(reply));
            SessionId& s = SessionId::shareInstance();
            s.qiniTokenModel().rong_token = RecordValue(ServerReply::data(reply).value("rong_token"));
            s.saveQiNiuTokenModel();
            s.setNumber(s.number() + 1);
            if (s.number() <= maxReconnectingRefreshes)
                connectWithRong();
        },
        [](const QString&) {}, &session);
}

void NoticeConnection::installSessionHooks()
{
    SessionId::shareInstance().setMessagingHooks({
        [] { connectWithRong(); },
        [] { MessagingClient::sharedClient().disconnect(); },
        [] { MessagingClient::sharedClient().logout(); },
    });
}
