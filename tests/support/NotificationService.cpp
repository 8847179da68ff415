#include "tests/support/NotificationService.h"

#include <QDBusMessage>

namespace {
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
}

bool NotificationService::registerOn(const QDBusConnection& bus)
{
    bus_ = bus;
    return bus_.registerObject(path, this, QDBusConnection::ExportAllSlots)
        && bus_.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

uint NotificationService::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                 const QString& summary, const QString& body, const QStringList& actions,
                                 const QVariantMap& hints, int expireTimeout)
{
    Q_UNUSED(replacesId);
    Q_UNUSED(appIcon);
    Q_UNUSED(hints);
    Q_UNUSED(expireTimeout);
    const uint id = nextId_++;
    shown_.append({id, appName, summary, body, actions});
    return id;
}

void NotificationService::CloseNotification(uint id)
{
    Q_UNUSED(id);
}

QStringList NotificationService::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

void NotificationService::choose(uint id, const QString& key)
{
    QDBusMessage invoked = QDBusMessage::createSignal(path, interface, "ActionInvoked");
    invoked << id << key;
    bus_.send(invoked);
    QDBusMessage closed = QDBusMessage::createSignal(path, interface, "NotificationClosed");
    closed << id << uint(2);
    bus_.send(closed);
}
