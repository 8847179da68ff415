/*
 * Turns window events into application states and announces each change by signal. A filter on the
 * followed window calls enterBackground() and enterForeground() on the one shared lifecycle; the
 * other transitions are left to callers. Each of those two returns early when there is nothing to
 * change, so a minimise that also hides the window counts once.
 */
#include "platform/ui/AppLifecycle.h"

#include <QEvent>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace {
// Lives as the window's child, so it goes with the window.
class WindowStateFollower : public QObject {
public:
    explicit WindowStateFollower(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        AppLifecycle& lifecycle = AppLifecycle::shared();
        switch (event->type()) {
        case QEvent::WindowStateChange: {
            // Only the minimised bit is compared, so maximising or going full screen changes
            // nothing.
            const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
            const bool is = window->windowState() & Qt::WindowMinimized;
            if (is && !was)
                lifecycle.enterBackground();
            else if (was && !is)
                lifecycle.enterForeground();
            break;
        }
        // Only the desktop's: a window closed by the app is no trip to the background.
        case QEvent::Hide:
            if (event->spontaneous())
                lifecycle.enterBackground();
            break;
        case QEvent::Show:
            if (event->spontaneous() && !(window->windowState() & Qt::WindowMinimized))
                lifecycle.enterForeground();
            break;
        default:
            break;
        }
        // False lets the window go on to handle the event itself.
        return false;
    }
};
}

AppLifecycle& AppLifecycle::shared()
{
    static AppLifecycle* lifecycle = new AppLifecycle;
    return *lifecycle;
}

void AppLifecycle::followWindow(QWidget* window)
{
    new WindowStateFollower(window);
}

void AppLifecycle::setState(State state)
{
    // Stored before the signal, so a listener that reads state() sees the new one.
    state_ = state;
    Q_EMIT stateChanged(state);
}

void AppLifecycle::becomeActive()
{
    if (state_ == State::Active)
        return;
    // From the background the listeners get willEnterForeground, stateChanged(Inactive),
    // stateChanged(Active), then didBecomeActive.
    if (state_ == State::Background)
        enterForeground();
    setState(State::Active);
    Q_EMIT didBecomeActive();
}

void AppLifecycle::resignActive()
{
    if (state_ != State::Active)
        return;
    // Emitted while state() is still Active.
    Q_EMIT willResignActive();
    setState(State::Inactive);
}

void AppLifecycle::enterBackground()
{
    if (state_ == State::Background)
        return;
    // Does nothing when the state is already Inactive.
    resignActive();
    setState(State::Background);
    Q_EMIT didEnterBackground();
}

void AppLifecycle::enterForeground()
{
    if (state_ != State::Background)
        return;
    Q_EMIT willEnterForeground();
    setState(State::Inactive);
}

void AppLifecycle::terminate()
{
    Q_EMIT willTerminate();
}
