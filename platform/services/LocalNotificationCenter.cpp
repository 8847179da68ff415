/*
 * Carries each notification from the scheduled list to the delivered list and, once tapped, to the
 * app's handler. Its id ties together the entry, its timer and the desktop's copy, so a choice on
 * the desktop comes back as an ordinary tap. The desktop notifier is optional; without it the
 * lists work the same.
 */
#include "platform/services/LocalNotificationCenter.h"

#include "platform/foundation/Dispatch.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/Window.h"

LocalNotificationCenter& LocalNotificationCenter::shared()
{
    static LocalNotificationCenter* center = new LocalNotificationCenter;
    return *center;
}

// Defined here because the unique_ptr member needs the complete DesktopNotifier to delete it.
LocalNotificationCenter::~LocalNotificationCenter() = default;

void LocalNotificationCenter::showOnDesktop(const QDBusConnection& bus, const QString& appName)
{
    // A second call replaces the notifier; its lifecycle connection goes too, as the notifier is
    // the receiver.
    desktop_ = std::make_unique<DesktopNotifier>(bus);
    desktop_->setChoiceHandler([this](quint64 id) { chosenOnDesktop(id); });
    // Back on screen, the app shows what the notifications told of: they leave the desktop.
    connect(&AppLifecycle::shared(), &AppLifecycle::willEnterForeground, desktop_.get(), &DesktopNotifier::closeAll);
    appName_ = appName;
}

void LocalNotificationCenter::chosenOnDesktop(quint64 id)
{
    AppLifecycle& lifecycle = AppLifecycle::shared();
    if (lifecycle.state() == AppLifecycle::State::Background)
        lifecycle.enterForeground();
    else
        lifecycle.resignActive();
    // An id no longer in the list is ignored, but the window still comes forward.
    tap(id);
    if (Window* window = Window::current()) {
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

quint64 LocalNotificationCenter::scheduleLocalNotification(LocalNotification notification)
{
    notification.id = nextId_++;
    const quint64 id = notification.id;
    // Due three seconds ago gives -3000, raised to 0.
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
            if (desktop_)
                desktop_->show(delivered_.constLast(), appName_);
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
        // Taken out before the handler runs, so a second tap on the same id returns false.
        const LocalNotification tapped = delivered_.takeAt(i);
        if (tapHandler_)
            tapHandler_(tapped);
        return true;
    }
    return false;
}

void LocalNotificationCenter::resetForTesting()
{
    // The id counter is left running, so old ids are not given out again.
    cancelAllLocalNotifications();
    delivered_.clear();
    tapHandler_ = {};
    desktop_.reset();
}
