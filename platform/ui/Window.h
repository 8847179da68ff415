#pragma once

#include "platform/ui/ClockAnimation.h"

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class AlertView;
class KeyboardPanel;

// The app's one window: a phone screen in points (DeviceProfile). From the bottom up it holds
// the root controller, the presented controllers (each over the whole window), overlays that
// ask to be on the window (loading overlay, blocking spinner), the keyboard while it is up, the
// alert layer that draws the newest alert of AlertCenter, and the toast layer.
//
// Typing goes to the front-most alert while one is up: the newest alert's box (Return presses
// its last button, Escape its first), else an open text field alert's field; never to the input
// behind it. The focus stays where it was meanwhile, so the input behind neither ends its
// editing nor loses the keyboard, and takes the typing again once the alert has gone.
//
// Presentation: presenting from a controller that already has something presented above it is
// refused (false; the new controller is deleted later), as the phone does: presenting from the
// root while a login flow is open does nothing. A controller in the top presentation presents
// on top of it. Dismissing a presentation removes it and everything above it.
class Window : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 presentMs = 300;

    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The app's window: the newest one still alive.
    static Window* current();

    // Takes ownership; the previous root is deleted (the first-run guide is released this way).
    void setRootViewController(ViewController* root);
    ViewController* rootViewController() const { return root_; }

    // Presents over the root (see the rule above).
    bool presentViewController(ViewController* controller, bool animated, std::function<void()> completion = {});
    // Dismisses the whole presented stack.
    void dismissPresented(bool animated, std::function<void()> completion = {});
    // The topmost presented controller, or nullptr.
    ViewController* presentedViewController() const;
    QList<ViewController*> presentedControllers() const;
    // The controller whose screen the user sees on top: the top presentation or the root.
    ViewController* topController() const;

    bool presentFrom(const ViewController* presenter, ViewController* controller, bool animated,
                     std::function<void()> completion);
    void dismissFrom(const ViewController* controller, bool animated, std::function<void()> completion);
    ViewController* presentedAbove(const ViewController* controller) const;
    ViewController* presenterOf(const ViewController* controller) const;

    // A widget on the window above every screen and below alerts and toasts.
    void addOverlay(QWidget* overlay);
    QWidget* toastLayer() const { return toastLayer_; }
    AlertView* alertView() const;

    bool isTransitioning() const;
    void finishTransition();

Q_SIGNALS:
    void presentationChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int levelOf(const ViewController* controller) const;
    ViewController* levelController(int level) const;
    void dismissLevels(int fromLevel, bool animated, std::function<void()> completion);
    void restack();
    void showAlert();
    void keepToastsClearOfAlert();
    // Where typed keys go while an alert is up, or null when none is.
    QWidget* typingTarget() const;

    QPointer<ViewController> root_;
    QList<QPointer<ViewController>> presented_;
    QList<QPointer<QWidget>> overlays_;
    KeyboardPanel* keyboard_;
    QWidget* alertLayer_;
    QPointer<AlertView> alertView_;
    QWidget* toastLayer_;
    QPointer<ClockAnimation> transition_;
    bool forwardingKeys_ = false;
};
