#pragma once

#include "platform/services/LocalNotificationCenter.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <functional>

class QDBusMessage;

// Shows local notifications on the desktop through the freedesktop notification service of a
// D-Bus bus, with the notification's action as its one action ("default": a click on it, or
// the button of a desktop that draws one); choosing it reports the local notification's id and
// takes the notification off the desktop. Only the service that showed a notification is
// listened to about it: anyone on the bus may send the same signals. Every call to the service
// is asynchronous, so the main thread never waits on it. Where the bus or the service is
// missing, nothing shows and nothing fails.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    using ChoiceHandler = std::function<void(quint64 localId)>;

    explicit DesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);

    // Shown under `appName`, the text as its body.
    void show(const LocalNotification& notification, const QString& appName);
    // Takes back every notification shown and not yet chosen.
    void closeAll();
    void setChoiceHandler(ChoiceHandler handler) { choiceHandler_ = std::move(handler); }

private Q_SLOTS:
    void actionInvoked(uint serverId, const QString& actionKey, const QDBusMessage& signal);
    void notificationClosed(uint serverId, uint reason, const QDBusMessage& signal);

private:
    struct Shown {
        // The unique bus name of the service that showed it, from its answer to Notify.
        QString service;
        quint64 localId = 0;
    };
    // The notification `serverId` as the sender of `signal` showed it, if it did.
    const Shown* shownBy(uint serverId, const QDBusMessage& signal) const;
    void close(uint serverId, const QString& service);

    QDBusConnection bus_;
    // What each notification shown is, by the service's id of it.
    QHash<uint, Shown> shown_;
    // How often everything was taken back: a notification asked for before the last time goes
    // as soon as the service says it is up.
    quint64 takenBack_ = 0;
    ChoiceHandler choiceHandler_;
};
