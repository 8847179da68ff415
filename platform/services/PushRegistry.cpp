/*
 * Answers registration requests through handlers posted with Dispatch::main, so the caller has
 * returned before it hears back. A delivered remote notification is different: its handler runs
 * inside the call.
 */
#include "platform/services/PushRegistry.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"

PushRegistry& PushRegistry::shared()
{
    static PushRegistry* registry = new PushRegistry;
    return *registry;
}

void PushRegistry::registerForRemoteNotifications()
{
    registered_ = true;
    // The flag and the handler are read when the posted call runs. Unregistering before then
    // suppresses the token, and a handler set in the meantime still receives it.
    Dispatch::main(this, [this]() {
        if (registered_ && tokenHandler_)
            tokenHandler_(deviceToken());
    });
}

void PushRegistry::unregisterForRemoteNotifications()
{
    registered_ = false;
}

void PushRegistry::registerUserNotificationSettings(int types)
{
    settings_ = types;
    ++settingsRequests_;
    // Requesting 1 and then 4 in one turn calls the handler twice, with 4 both times while
    // notifications are allowed.
    Dispatch::main(this, [this]() {
        if (settingsHandler_)
            settingsHandler_(currentUserNotificationSettings());
    });
}

QByteArray PushRegistry::deviceToken()
{
    return Crypto::sha256("push-token:" + Sandbox::vendorIdentifier().toUtf8());
}

QString PushRegistry::description(const QByteArray& token)
{
    QStringList groups;
    const QByteArray hex = token.toHex();
    // A 32-byte token gives 64 hex digits, hence 8 groups; an empty token gives "<>".
    for (qsizetype i = 0; i < hex.size(); i += 8)
        groups.append(QString::fromLatin1(hex.mid(i, 8)));
    return "<" + groups.join(' ') + ">";
}

void PushRegistry::deliverRemoteNotification(const QVariantMap& payload)
{
    if (remoteHandler_)
        remoteHandler_(payload);
}

void PushRegistry::resetForTesting()
{
    registered_ = false;
    allowed_ = true;
    settings_ = None;
    settingsRequests_ = 0;
    tokenHandler_ = {};
    settingsHandler_ = {};
    remoteHandler_ = {};
}
