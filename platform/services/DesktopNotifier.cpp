#include "platform/services/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString notificationsInterface = QStringLiteral("org.freedesktop.Notifications");
// A click on the notification itself; a desktop that lists actions shows it as a button.
const QString defaultAction = QStringLiteral("default");
}

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus_(bus)
{
    if (!bus_.isConnected())
        return;
    // From any sender: watching the service's name would ask the bus for its owner and wait.
    // Each slot checks the sender against the service that showed the notification.
    bus_.connect(QString(), notificationsPath, notificationsInterface, "ActionInvoked", this,
                 SLOT(actionInvoked(uint, QString, QDBusMessage)));
    bus_.connect(QString(), notificationsPath, notificationsInterface, "NotificationClosed", this,
                 SLOT(notificationClosed(uint, uint, QDBusMessage)));
}

void DesktopNotifier::show(const LocalNotification& notification, const QString& appName)
{
    if (!bus_.isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(notificationsService, notificationsPath, notificationsInterface, "Notify");
    const QString action = notification.alertAction;
    const QStringList actions = action.isEmpty() ? QStringList{} : QStringList{defaultAction, action};
    call << appName << uint(0) << QString() << appName << notification.alertBody << actions
         << QVariantMap{{"category", QStringLiteral("im.received")}} << int(-1);
    const quint64 localId = notification.id;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, localId, taken = takenBack_](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusPendingReply<uint> reply = *done;
                if (!reply.isValid())
                    return;
                const Shown shown{reply.reply().service(), localId};
                // Everything was taken back while the service was still putting this one up.
                if (taken != takenBack_)
                    close(reply.value(), shown.service);
                else
                    shown_.insert(reply.value(), shown);
            });
}

void DesktopNotifier::closeAll()
{
    ++takenBack_;
    for (auto it = shown_.cbegin(); it != shown_.cend(); ++it)
        close(it.key(), it->service);
    shown_.clear();
}

void DesktopNotifier::close(uint serverId, const QString& service)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, notificationsPath, notificationsInterface, "CloseNotification");
    call << serverId;
    bus_.asyncCall(call);
}

const DesktopNotifier::Shown* DesktopNotifier::shownBy(uint serverId, const QDBusMessage& signal) const
{
    const auto it = shown_.constFind(serverId);
    return it != shown_.cend() && it->service == signal.service() ? &*it : nullptr;
}

void DesktopNotifier::actionInvoked(uint serverId, const QString& actionKey, const QDBusMessage& signal)
{
    const Shown* shown = shownBy(serverId, signal);
    if (!shown || actionKey != defaultAction)
        return;
    const Shown chosen = *shown;
    shown_.remove(serverId);
    // Used, it leaves the desktop, also where the service keeps a chosen notification.
    close(serverId, chosen.service);
    if (choiceHandler_)
        choiceHandler_(chosen.localId);
}

void DesktopNotifier::notificationClosed(uint serverId, uint reason, const QDBusMessage& signal)
{
    Q_UNUSED(reason);
    if (shownBy(serverId, signal))
        shown_.remove(serverId);
}
