#pragma once

#include "platform/ui/ClockAnimation.h"

#include "platform/ui/ViewController.h"

#include <QHash>
#include <QPointer>

class EdgeSwipeArea;
class NavigationBar;

// A stack of screens under one navigation bar. Pushed screens slide in from the right (0.3 s of
// Clock time when animated) and popped ones slide out; the controller owns its screens and
// deletes the ones it pops. Screens fill the whole area; the bar lies over their top 64 points.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    static constexpr qint64 transitionMs = 300;

    explicit NavigationController(ViewController* root = nullptr, QWidget* parent = nullptr);
    ~NavigationController() override;

    virtual void pushViewController(ViewController* controller, bool animated);
    // Pops the top screen (never the root); returns it, or nullptr. It is deleted later.
    ViewController* popViewController(bool animated);
    QList<ViewController*> popToRootViewController(bool animated);
    QList<ViewController*> popToViewController(ViewController* controller, bool animated);

    const QList<ViewController*>& viewControllers() const { return stack_; }
    ViewController* topViewController() const { return stack_.isEmpty() ? nullptr : stack_.last(); }
    ViewController* rootViewController() const { return stack_.isEmpty() ? nullptr : stack_.first(); }

    NavigationBar* navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    // Kept for the screen on top: when a screen comes back into view, the bar is as it was while
    // that screen was last on top (whatever the screens above it asked for meanwhile).
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // The edge swipe pops the top screen directly (a screen's own back action is not asked).
    bool swipeBackEnabled() const { return swipeEnabled_; }
    void setSwipeBackEnabled(bool enabled);
    // What a finished edge swipe does; false when it is off or only the root is left.
    bool swipeBack();

    bool isTransitioning() const;
    // Ends a running push or pop at once.
    void finishTransition();

Q_SIGNALS:
    void stackChanged();

protected:
    QList<ViewController*> appearanceChildren() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void adopt(ViewController* controller);
    void popTo(int keep, bool animated);
    void showTopItem();
    void layoutChrome();
    void slide(ViewController* incoming, ViewController* outgoing, bool forward, bool animated,
               std::function<void()> done);

    QList<ViewController*> stack_;
    NavigationBar* bar_;
    EdgeSwipeArea* swipeArea_;
    bool barHidden_ = false;
    QHash<const ViewController*, bool> barHiddenFor_;
    bool swipeEnabled_ = true;
    QPointer<ClockAnimation> transition_;
};
