#pragma once

#include "platform/foundation/Clock.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <memory>

class DesktopNotifier;
class QDBusConnection;

struct LocalNotification {
    quint64 id = 0;
    QDateTime fireDate;
    QString alertBody;
    QString alertAction;
    QVariantMap userInfo;
};

// The device's local notifications: scheduled on the app's clock, delivered to the
// notification list when due, cancellable while pending, and tapped by the user. Once a desktop
// bus is given, a delivered notification also shows on the desktop's notification service,
// and choosing its action brings the window forward and taps it. The desktop's notifications
// are taken back once the app comes back to the foreground. Main thread only.
class LocalNotificationCenter : public QObject {
    Q_OBJECT
public:
    using TapHandler = std::function<void(const LocalNotification&)>;

    static LocalNotificationCenter& shared();
    ~LocalNotificationCenter() override;

    // From now on delivered notifications show on `bus`'s notification service under `appName`.
    void showOnDesktop(const QDBusConnection& bus, const QString& appName);

    // Returns the notification's id; a fire date in the past delivers at once.
    quint64 scheduleLocalNotification(LocalNotification notification);
    void cancelAllLocalNotifications();
    QList<LocalNotification> scheduledLocalNotifications() const { return scheduled_; }
    // Delivered and not yet tapped, oldest first.
    QList<LocalNotification> deliveredNotifications() const { return delivered_; }

    // The app's handler for a tapped notification.
    void setTapHandler(TapHandler handler) { tapHandler_ = std::move(handler); }
    // The user taps a delivered notification; false when it is not in the list.
    bool tap(quint64 id);

    void resetForTesting();

private:
    void deliver(quint64 id);
    // The user chose a notification on the desktop: as a tap on the phone, the app comes
    // forward because of it, and the tap reaches it on the way.
    void chosenOnDesktop(quint64 id);

    QList<LocalNotification> scheduled_;
    QList<LocalNotification> delivered_;
    QHash<quint64, Clock::TaskId> timers_;
    TapHandler tapHandler_;
    quint64 nextId_ = 1;
    std::unique_ptr<DesktopNotifier> desktop_;
    QString appName_;
};
