#pragma once

#include "platform/foundation/Clock.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <functional>

struct LocalNotification {
    quint64 id = 0;
    QDateTime fireDate;
    QString alertBody;
    QString alertAction;
    QVariantMap userInfo;
};

// The device's local notifications: scheduled on the app's clock, delivered to the
// notification list when due, cancellable while pending, and tapped by the user (tests tap
// them). Nothing leaves the process. Main thread only.
class LocalNotificationCenter : public QObject {
    Q_OBJECT
public:
    using TapHandler = std::function<void(const LocalNotification&)>;

    static LocalNotificationCenter& shared();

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

    QList<LocalNotification> scheduled_;
    QList<LocalNotification> delivered_;
    QHash<quint64, Clock::TaskId> timers_;
    TapHandler tapHandler_;
    quint64 nextId_ = 1;
};
