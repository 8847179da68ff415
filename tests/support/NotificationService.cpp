/*
 * Answers the desktop notification calls on a bus connection: Notify and CloseNotification arrive
 * in one message handler, which records and answers them. Ids count up from 1; a call or a choice
 * takes an id out of the open set, while the record of what was shown stays. registerOn comes
 * first, since choices are sent from the connection it keeps.
 */
#include "tests/support/NotificationService.h"

#include <QDBusMessage>

namespace {
const QString servicePath = QStringLiteral("/org/freedesktop/Notifications");
const QString serviceInterface = QStringLiteral("org.freedesktop.Notifications");
// Why a notification closed: the user dismissed it (2), or CloseNotification was called (3).
constexpr uint dismissed = 2;
constexpr uint closedByCall = 3;

QDBusMessage closedSignal(uint id, uint reason)
{
    QDBusMessage closed = QDBusMessage::createSignal(servicePath, serviceInterface, "NotificationClosed");
    closed << id << reason;
    return closed;
}
}

bool NotificationService::registerOn(const QDBusConnection& bus)
{
    bus_ = bus;
    // The object goes up before the name is claimed, so a client that finds the name also finds
    // the object. If the path fails, the name is not asked for.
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
        open_.insert(id);
        // The id stays a uint, so that the reply carries it as a D-Bus UINT32.
        return connection.send(message.createReply(QVariant::fromValue(id)));
    }
    if (message.member() == QLatin1String("CloseNotification") && args.size() == 1) {
        const uint id = args[0].toUInt();
        closeCalls_.append(id);
        // The signal goes out only for an id still open: a second close of the same id is recorded
        // and answered without it.
        if (open_.remove(id))
            connection.send(closedSignal(id, closedByCall));
        return connection.send(message.createReply());
    }
    return false;
}

void NotificationService::choose(uint id, const QString& key)
{
    sendChoice(bus_, id, key);
    open_.remove(id);
}

bool NotificationService::chooseAsStranger(const QDBusConnection& stranger, uint id, const QString& key,
                                           const QString& listener)
{
    sendChoice(stranger, id, key);
    // Messages of one sender reach a receiver in the order sent, and every connection answers
    // a ping by itself: once it has answered, the signals before the ping are in.
    const QDBusMessage ping =
        QDBusMessage::createMethodCall(listener, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"),
                                       QStringLiteral("Ping"));
    // An error reply, such as one for a listener no longer on the bus, gives false.
    return stranger.call(ping).type() == QDBusMessage::ReplyMessage;
}

void NotificationService::sendChoice(const QDBusConnection& from, uint id, const QString& key)
{
    // The choice goes out before the close, so a listener that forgets a notification once it
    // closes still knows the id when the action arrives.
    QDBusMessage invoked = QDBusMessage::createSignal(servicePath, serviceInterface, "ActionInvoked");
    invoked << id << key;
    from.send(invoked);
    from.send(closedSignal(id, dismissed));
}
