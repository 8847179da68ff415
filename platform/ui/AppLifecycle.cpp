#include "platform/ui/AppLifecycle.h"

AppLifecycle& AppLifecycle::shared()
{
    static AppLifecycle* lifecycle = new AppLifecycle;
    return *lifecycle;
}

void AppLifecycle::setState(State state)
{
    state_ = state;
    Q_EMIT stateChanged(state);
}

void AppLifecycle::becomeActive()
{
    if (state_ == State::Active)
        return;
    if (state_ == State::Background)
        enterForeground();
    setState(State::Active);
    Q_EMIT didBecomeActive();
}

void AppLifecycle::resignActive()
{
    if (state_ != State::Active)
        return;
    Q_EMIT willResignActive();
    setState(State::Inactive);
}

void AppLifecycle::enterBackground()
{
    if (state_ == State::Background)
        return;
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
