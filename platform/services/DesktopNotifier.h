#pragma once

#include "platform/services/LocalNotificationCenter.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <functional>

// Shows local notifications on the desktop through the freedesktop notification service of a
// D-Bus bus, with the notification's action as a button; choosing it reports the local
// notification's id. Every call to the service is asynchronous, so the main thread never waits
// on it. Where the bus or the service is missing, nothing shows and nothing fails.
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
    void actionInvoked(uint serverId, const QString& actionKey);
    void notificationClosed(uint serverId, uint reason);

private:
    QDBusConnection bus_;
    // The service's id of each notification shown, to the local one.
    QHash<uint, quint64> shown_;
    ChoiceHandler choiceHandler_;
};
