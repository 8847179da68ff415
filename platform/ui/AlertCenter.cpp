/*
 * Holds the open alerts, oldest first, and emits changed() after the list is altered so that a
 * view can redraw.
 */
#include "platform/ui/AlertCenter.h"

#include "platform/foundation/Dispatch.h"

#include <QCoreApplication>

AlertCenter& AlertCenter::shared()
{
    static AlertCenter* center = [] {
        auto* made = new AlertCenter;
        // Alerts are made and shown on the main thread even when a worker asks first.
        if (QCoreApplication::instance())
            made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return *center;
}

void AlertCenter::show(AlertSpec alert)
{
    // The lambda is mutable so that the captured alert can be moved on instead of copied.
    Dispatch::main(this, [this, alert = std::move(alert)]() mutable { showNow(std::move(alert)); });
}

void AlertCenter::showNow(AlertSpec alert)
{
    alerts_.append(std::move(alert));
    Q_EMIT changed();
}

bool AlertCenter::press(int index, int position)
{
    if (position < 0 || position >= alerts_.size())
        return false;
    // The alert leaves the list before its handler runs, so the handler can show or press another
    // without meeting this one.
    AlertSpec alert = alerts_.takeAt(position);
    Q_EMIT changed();
    if (alert.onButton)
        alert.onButton(index);
    return true;
}

bool AlertCenter::pressTitle(const QString& buttonTitle)
{
    for (int position = 0; position < alerts_.size(); ++position) {
        // The oldest alert with that title wins: with [OK] and [Cancel, OK] open, "OK" presses
        // button 0 of the first.
        const int index = int(alerts_[position].buttons.indexOf(buttonTitle));
        if (index >= 0)
            return press(index, position);
    }
    return false;
}

void AlertCenter::dismissAll()
{
    // The alerts go without their button handlers being called.
    alerts_.clear();
    Q_EMIT changed();
}
