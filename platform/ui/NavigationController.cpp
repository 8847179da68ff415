/*
 * Keeps a stack of screens and shows the last one beneath a shared navigation bar. A push or pop
 * ends any running slide, changes the stack, tells the screens that an appearance change begins,
 * updates the bar, and lets slide() move them; the slide's end closes the appearance change and,
 * after a pop, disposes of the removed screens. barHiddenFor_ remembers the bar's state for each
 * screen on the stack.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/ClockAnimation.h"
#include "platform/ui/EdgeSwipeArea.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

NavigationController::NavigationController(ViewController* root, QWidget* parent) : ViewController(parent)
{
    bar_ = new NavigationBar(this);
    swipeArea_ = new EdgeSwipeArea(this, [this]() { swipeBack(); });
    // The bar and the swipe area must exist by now, because the push lays both out.
    if (root)
        NavigationController::pushViewController(root, false);
    layoutChrome();
}

NavigationController::~NavigationController()
{
    // The slide's callbacks use this object, so it is stopped while the members still exist.
    if (transition_)
        transition_->stop();
}

void NavigationController::adopt(ViewController* controller)
{
    controller->setParentViewController(this);
    controller->setParent(this);
    controller->setGeometry(rect());
}

void NavigationController::pushViewController(ViewController* controller, bool animated)
{
    // A screen can be on the stack only once; pushing it again does nothing.
    if (!controller || stack_.contains(controller))
        return;
    finishTransition();
    // Read before the append, after which the top is the new screen itself.
    ViewController* previous = topViewController();
    adopt(controller);
    stack_.append(controller);
    // A new screen starts with the bar as it is; what it asks for as it appears is its own.
    barHiddenFor_.insert(controller, barHidden_);
    const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    if (onScreen) {
        controller->loadViewIfNeeded();
        if (previous)
            previous->beginAppearance(false, animated);
        controller->beginAppearance(true, animated);
    }
    showTopItem();
    Q_EMIT stackChanged();
    // The first screen has nothing to slide over, so it appears without animation.
    slide(controller, previous, true, animated && previous, [controller, previous]() {
        if (previous)
            previous->endAppearance();
        controller->endAppearance();
    });
}

ViewController* NavigationController::popViewController(bool animated)
{
    if (stack_.size() < 2)
        return nullptr;
    // Taken before popTo() removes it. Popped screens are handed to deleteLater() when the slide
    // finishes, so a caller must not hold on to the returned pointer.
    ViewController* top = topViewController();
    popTo(int(stack_.size()) - 1, animated);
    return top;
}

QList<ViewController*> NavigationController::popToRootViewController(bool animated)
{
    const QList<ViewController*> popped = stack_.mid(1);
    popTo(1, animated);
    return popped;
}

QList<ViewController*> NavigationController::popToViewController(ViewController* controller, bool animated)
{
    const int index = int(stack_.indexOf(controller));
    if (index < 0)
        return {};
    // With three screens, popping to the first gives index 0: the last two are returned and one is
    // kept. Popping to the current top returns an empty list, and popTo() then does nothing.
    const QList<ViewController*> popped = stack_.mid(index + 1);
    popTo(index + 1, animated);
    return popped;
}

void NavigationController::popTo(int keep, bool animated)
{
    // At least the root stays and at least one screen must go.
    if (keep < 1 || keep >= stack_.size())
        return;
    finishTransition();
    ViewController* leaving = topViewController();
    const QList<ViewController*> removed = stack_.mid(keep);
    // The stack shrinks before setNavigationBarHidden() is called below, since that records its
    // value for whichever screen is on top, which must be the arriving one.
    stack_.resize(keep);
    ViewController* arriving = topViewController();
    const bool arrivingBarHidden = barHiddenFor_.value(arriving, barHidden_);
    // The keys are raw pointers, so entries of removed screens must not outlive them: a later
    // screen could have the same address.
    for (const ViewController* gone : removed)
        barHiddenFor_.remove(gone);
    const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    if (onScreen)
        leaving->beginAppearance(false, animated);
    // The screen coming back finds the bar it had; what it asks for as it appears still counts.
    setNavigationBarHidden(arrivingBarHidden, animated);
    if (onScreen)
        arriving->beginAppearance(true, animated);
    // Only the top screen slides away. Popping from four screens to the first hides the second and
    // third at once.
    for (ViewController* hidden : removed)
        if (hidden != leaving)
            hidden->hide();
    showTopItem();
    Q_EMIT stackChanged();
    // Removal waits for the end of the slide, as the leaving screen is still visible until then.
    // deleteLater() also allows for a pop started from the removed screen's own code.
    slide(arriving, leaving, false, animated, [leaving, arriving, removed]() {
        leaving->endAppearance();
        arriving->endAppearance();
        for (ViewController* gone : removed) {
            gone->setParentViewController(nullptr);
            gone->hide();
            gone->deleteLater();
        }
    });
}

void NavigationController::slide(ViewController* incoming, ViewController* outgoing, bool forward, bool animated,
                                 std::function<void()> done)
{
    const int w = width();
    incoming->setGeometry(rect());
    incoming->show();
    if (outgoing)
        outgoing->show();
    // The moving cover must be on top: the new screen in a push, the leaving one in a pop.
    // layoutChrome() comes afterwards to lift the bar and swipe area above both.
    if (forward)
        incoming->raise();
    else if (outgoing)
        outgoing->raise();
    layoutChrome();
    // Guarded pointers, because a screen may be destroyed while the slide runs.
    QPointer<ViewController> in(incoming);
    QPointer<ViewController> out(outgoing);
    // Halfway through a push at width 360, the incoming screen is at 180 and the outgoing one at
    // -60. Halfway through a pop the arriving screen is at -60 and the leaving one at 180.
    auto update = [in, out, w, forward](qreal t) {
        // The covering screen moves the full width; the covered one a third, as on the phone.
        if (forward) {
            if (in)
                in->move(int((1 - t) * w), 0);
            if (out)
                out->move(int(-t * w / 3), 0);
        } else {
            if (in)
                in->move(int(-(1 - t) * w / 3), 0);
            if (out)
                out->move(int(t * w), 0);
        }
    };
    // Both screens return to the origin, since a covered screen would otherwise keep its shifted
    // position.
    auto finish = [this, in, out, done = std::move(done)]() {
        if (out) {
            out->hide();
            out->move(0, 0);
        }
        if (in)
            in->move(0, 0);
        done();
        transition_ = nullptr;
    };
    transition_ = ClockAnimation::run(this, transitionMs, animated, update, finish);
}

bool NavigationController::isTransitioning() const
{
    return transition_ && transition_->isRunning();
}

void NavigationController::finishTransition()
{
    if (transition_ && transition_->isRunning())
        transition_->finishNow();
}

void NavigationController::showTopItem()
{
    ViewController* top = topViewController();
    bar_->setItem(top ? top->navigationItem() : nullptr, stack_.size() > 1, [this]() { popViewController(true); });
    layoutChrome();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    barHidden_ = hidden;
    // Stored for the top screen so that popTo() can restore it when that screen comes back.
    if (ViewController* top = topViewController())
        barHiddenFor_.insert(top, hidden);
    layoutChrome();
}

void NavigationController::setSwipeBackEnabled(bool enabled)
{
    swipeEnabled_ = enabled;
    layoutChrome();
}

bool NavigationController::swipeBack()
{
    if (!swipeEnabled_ || stack_.size() < 2)
        return false;
    popViewController(true);
    return true;
}

QList<ViewController*> NavigationController::appearanceChildren() const
{
    if (ViewController* top = topViewController())
        return {top};
    return {};
}

void NavigationController::resizeEvent(QResizeEvent*)
{
    // Only the size changes here; moving the screens as well would disturb a slide in progress.
    for (ViewController* controller : stack_)
        controller->resize(size());
    layoutChrome();
}

void NavigationController::layoutChrome()
{
    bar_->setGeometry(0, 0, width(), NavigationBar::fullHeight);
    bar_->setVisible(!barHidden_);
    bar_->raise();
    // The swipe strip starts below a visible bar, so it does not cover the back button. At height
    // 568 it runs from 64 for 504 points.
    const int top = barHidden_ ? 0 : NavigationBar::fullHeight;
    swipeArea_->setGeometry(0, top, EdgeSwipeArea::stripWidth, qMax(0, height() - top));
    swipeArea_->setVisible(swipeEnabled_ && stack_.size() > 1);
    // Raised last, so that a screen does not cover the strip and take its touches.
    swipeArea_->raise();
}
