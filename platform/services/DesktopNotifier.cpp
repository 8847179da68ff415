#include "platform/services/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString notificationsInterface = QStringLiteral("org.freedesktop.Notifications");
}

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus_(bus)
{
    if (!bus_.isConnected())
        return;
    // From any sender: watching the service's name would ask the bus for its owner and wait.
    bus_.connect(QString(), notificationsPath, notificationsInterface, "ActionInvoked", this,
                 SLOT(actionInvoked(uint, QString)));
    bus_.connect(QString(), notificationsPath, notificationsInterface, "NotificationClosed", this,
                 SLOT(notificationClosed(uint, uint)));
}

void DesktopNotifier::show(const LocalNotification& notification, const QString& appName)
{
    if (!bus_.isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(notificationsService, notificationsPath, notificationsInterface, "Notify");
    const QString action = notification.alertAction;
    // "default" is a click on the notification itself; the other key is its button.
    const QStringList actions = action.isEmpty()
        ? QStringList{}
        : QStringList{QStringLiteral("default"), action, QStringLiteral("open"), action};
    call << appName << uint(0) << QString() << appName << notification.alertBody << actions
         << QVariantMap{{"category", QStringLiteral("im.received")}} << int(-1);
    const quint64 localId = notification.id;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, localId](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<uint> reply = *done;
        if (reply.isValid())
            shown_.insert(reply.value(), localId);
    });
}

void DesktopNotifier::closeAll()
{
    for (auto it = shown_.cbegin(); it != shown_.cend(); ++it) {
        QDBusMessage call = QDBusMessage::createMethodCall(notificationsService, notificationsPath,
                                                           notificationsInterface, "CloseNotification");
        call << it.key();
        bus_.asyncCall(call);
    }
    shown_.clear();
}

void DesktopNotifier::actionInvoked(uint serverId, const QString& actionKey)
{
    Q_UNUSED(actionKey);
    const auto it = shown_.find(serverId);
    if (it == shown_.end())
        return;
    const quint64 localId = *it;
    shown_.erase(it);
    if (choiceHandler_)
        choiceHandler_(localId);
}

void DesktopNotifier::notificationClosed(uint serverId, uint reason)
{
    Q_UNUSED(reason);
    shown_.remove(serverId);
}
