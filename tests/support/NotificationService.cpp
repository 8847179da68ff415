#include "tests/support/NotificationService.h"

#include <QDBusMessage>

namespace {
const QString servicePath = QStringLiteral("/org/freedesktop/Notifications");
const QString serviceInterface = QStringLiteral("org.freedesktop.Notifications");
}

bool NotificationService::registerOn(const QDBusConnection& bus)
{
    bus_ = bus;
    return bus_.registerVirtualObject(servicePath, this)
        && bus_.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

QString NotificationService::introspect(const QString& path) const
{
    Q_UNUSED(path);
    return {};
}

bool NotificationService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.interface() != serviceInterface)
        return false;
    const QVariantList args = message.arguments();
    if (message.member() == QLatin1String("Notify") && args.size() == 8) {
        // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout
        const uint id = nextId_++;
        shown_.append({id, args[0].toString(), args[3].toString(), args[4].toString(), args[5].toStringList()});
        return connection.send(message.createReply(QVariant::fromValue(id)));
    }
    if (message.member() == QLatin1String("CloseNotification"))
        return connection.send(message.createReply());
    return false;
}

void NotificationService::choose(uint id, const QString& key)
{
    QDBusMessage invoked = QDBusMessage::createSignal(servicePath, serviceInterface, "ActionInvoked");
    invoked << id << key;
    bus_.send(invoked);
    QDBusMessage closed = QDBusMessage::createSignal(servicePath, serviceInterface, "NotificationClosed");
    closed << id << uint(2);
    bus_.send(closed);
}
