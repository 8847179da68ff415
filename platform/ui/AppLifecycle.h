#pragma once

#include <QObject>

class QWidget;

// The application's state: active, inactive or in the background. Nothing here changes by
// itself on a desktop: the app (window activation) and tests drive the transitions, and every
// step emits the signal the screens and the app delegate listen to.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    enum class State { Active, Inactive, Background };
    Q_ENUM(State)

    static AppLifecycle& shared();

    State state() const { return state_; }

    // Explicit transitions; a step from a far state passes through the states between (active
    // to background resigns first, background to active enters the foreground first).
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void terminate();

    // The window's own state drives the app's from now on: minimised or hidden by the desktop
    // is the background, shown again is the foreground (still inactive until it has the focus).
    void followWindow(QWidget* window);

    // Tests: back to active without signals.
    void resetForTesting() { state_ = State::Active; }

Q_SIGNALS:
    void didBecomeActive();
    void willResignActive();
    void didEnterBackground();
    void willEnterForeground();
    void willTerminate();
    void stateChanged(AppLifecycle::State state);

private:
    void setState(State state);
    State state_ = State::Active;
};
