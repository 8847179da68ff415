#include "platform/services/LocalNotificationCenter.h"

#include "platform/foundation/Dispatch.h"

LocalNotificationCenter& LocalNotificationCenter::shared()
{
    static LocalNotificationCenter* center = new LocalNotificationCenter;
    return *center;
}

quint64 LocalNotificationCenter::scheduleLocalNotification(LocalNotification notification)
{
    notification.id = nextId_++;
    const quint64 id = notification.id;
    const qint64 delay = std::max<qint64>(0, Clock::current().now().msecsTo(notification.fireDate));
    scheduled_.append(notification);
    timers_.insert(id, Dispatch::after(delay, this, [this, id]() { deliver(id); }));
    return id;
}

void LocalNotificationCenter::deliver(quint64 id)
{
    timers_.remove(id);
    for (qsizetype i = 0; i < scheduled_.size(); ++i) {
        if (scheduled_[i].id == id) {
            delivered_.append(scheduled_.takeAt(i));
            return;
        }
    }
}

void LocalNotificationCenter::cancelAllLocalNotifications()
{
    for (const Clock::TaskId timer : std::as_const(timers_))
        Dispatch::cancel(timer);
    timers_.clear();
    scheduled_.clear();
}

bool LocalNotificationCenter::tap(quint64 id)
{
    for (qsizetype i = 0; i < delivered_.size(); ++i) {
        if (delivered_[i].id != id)
            continue;
        const LocalNotification tapped = delivered_.takeAt(i);
        if (tapHandler_)
            tapHandler_(tapped);
        return true;
    }
    return false;
}

void LocalNotificationCenter::resetForTesting()
{
    cancelAllLocalNotifications();
    delivered_.clear();
    tapHandler_ = {};
}
