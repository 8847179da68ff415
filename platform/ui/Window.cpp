/*
 * Keeps the stack of screens, a root with controllers presented over it, and the overlays,
 * keyboard, alerts and toasts above them. Screens are addressed by level, 0 for the root and 1
 * upward for presentations. Presenting and dismissing first end a running transition, then work on
 * presented_, start the appearance changes and run a slide whose end step completes them. restack
 * puts the layers back in order after a change. Alerts follow AlertCenter's signal, and an
 * application event filter steers keys to an open alert or text field.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/TextFieldAlert.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QLineEdit>

namespace {
// A QPointer turns null when the window is destroyed, so current() then returns null instead of a
// dead pointer.
QPointer<Window>& currentWindow()
{
    static QPointer<Window> window;
    return window;
}
}

Window::Window(QWidget* parent) : QWidget(parent)
{
    setObjectName("window");
    setWindowTitle(AppIdentity::current().name);
    setFixedSize(DeviceProfile::screenSize());
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    keyboard_ = new KeyboardPanel(this);

    alertLayer_ = new QWidget(this);
    alertLayer_->setObjectName("alertLayer");
    alertLayer_->setStyleSheet("#alertLayer { background: rgba(0, 0, 0, 102); }");
    alertLayer_->setAttribute(Qt::WA_StyledBackground);
    alertLayer_->hide();

    // Toasts take no touches: the layer lets every click through to what lies below.
    toastLayer_ = new QWidget(this);
    toastLayer_->setObjectName("toastLayer");
    toastLayer_->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(&AlertCenter::shared(), &AlertCenter::changed, this, &Window::showAlert);
    // The filter sits on the application, so it sees events for every object; it is installed
    // after the layers it reads exist.
    qApp->installEventFilter(this);
    currentWindow() = this;
    resizeEvent(nullptr);
    // Picks up alerts that AlertCenter was already holding before this window connected to it.
    showAlert();
}

Window::~Window()
{
    // The end step of a dismissal calls restack() on this window, so the animation is stopped
    // while the members are still there.
    if (transition_)
        transition_->stop();
}

Window* Window::current()
{
    return currentWindow();
}

void Window::resizeEvent(QResizeEvent*)
{
    for (QWidget* layer : {alertLayer_, toastLayer_})
        layer->setGeometry(rect());
    keyboard_->place();
    if (root_)
        root_->setGeometry(rect());
    for (const auto& controller : presented_)
        if (controller)
            controller->setGeometry(rect());
    if (alertView_)
        alertView_->move((width() - alertView_->width()) / 2, (height() - alertView_->height()) / 2);
}

void Window::setRootViewController(ViewController* root)
{
    finishTransition();
    ViewController* old = root_;
    if (old == root)
        return;
    // Under a presentation the new root is loaded but kept hidden and gets no appearance calls;
    // dismissLevels shows it once the last presentation goes.
    const bool covered = !presentedControllers().isEmpty();
    if (old) {
        old->beginAppearance(false, false);
        old->endAppearance();
        old->hide();
        old->deleteLater();
    }
    root_ = root;
    if (root) {
        root->setParentViewController(nullptr);
        root->setParent(this);
        root->setGeometry(rect());
        root->loadViewIfNeeded();
        root->setVisible(!covered);
        if (!covered) {
            root->beginAppearance(true, false);
            root->endAppearance();
        }
    }
    restack();
}

QList<ViewController*> Window::presentedControllers() const
{
    QList<ViewController*> list;
    // Controllers deleted elsewhere leave null entries, and skipping them means levels count only
    // the live ones.
    for (const auto& controller : presented_)
        if (controller)
            list.append(controller);
    return list;
}

ViewController* Window::presentedViewController() const
{
    const QList<ViewController*> list = presentedControllers();
    return list.isEmpty() ? nullptr : list.last();
}

ViewController* Window::topController() const
{
    if (ViewController* top = presentedViewController())
        return top;
    return root_;
}

ViewController* Window::levelController(int level) const
{
    if (level == 0)
        return root_;
    return presentedControllers().value(level - 1);
}

// Climbs to the outermost container first, so a screen inside a navigation controller has that
// controller's level. The root is 0, the first presentation 1, and -1 means it is not in this
// window.
int Window::levelOf(const ViewController* controller) const
{
    const ViewController* top = controller;
    while (top && top->parentViewController())
        top = top->parentViewController();
    if (!top)
        return -1;
    if (top == root_)
        return 0;
    const QList<ViewController*> list = presentedControllers();
    const int index = int(list.indexOf(const_cast<ViewController*>(top)));
    return index < 0 ? -1 : index + 1;
}

ViewController* Window::presentedAbove(const ViewController* controller) const
{
    const int level = levelOf(controller);
    return level < 0 ? nullptr : levelController(level + 1);
}

ViewController* Window::presenterOf(const ViewController* controller) const
{
    const int level = levelOf(controller);
    return level <= 0 ? nullptr : levelController(level - 1);
}

bool Window::presentViewController(ViewController* controller, bool animated, std::function<void()> completion)
{
    if (!root_) {
        // Nothing to present over: the controller becomes the first presentation all the same.
        return presentFrom(nullptr, controller, animated, std::move(completion));
    }
    return presentFrom(root_, controller, animated, std::move(completion));
}

bool Window::presentFrom(const ViewController* presenter, ViewController* controller, bool animated,
                         std::function<void()> completion)
{
    if (!controller)
        return false;
    // Comes before the stack is read, because the end step of a running transition may call a
    // completion that changes it.
    finishTransition();
    const QList<ViewController*> list = presentedControllers();
    // Only the top level may present. With one presentation open the list has size 1, so the root
    // (level 0) is refused and the presented screen (level 1) is accepted; a null presenter counts
    // as the top level.
    const int presenterLevel = presenter ? levelOf(presenter) : int(list.size());
    if (presenterLevel < 0 || presenterLevel != list.size()) {
        // The presenter is not in this window, or already has something above it.
        controller->deleteLater();
        return false;
    }
    ViewController* below = topController();
    presented_.append(controller);
    controller->setParentViewController(nullptr);
    controller->setParent(this);
    controller->setGeometry(rect());
    controller->loadViewIfNeeded();
    controller->show();
    restack();
    if (below)
        below->beginAppearance(false, animated);
    controller->beginAppearance(true, animated);
    Q_EMIT presentationChanged();
    QPointer<ViewController> in(controller);
    QPointer<ViewController> out(below);
    const int h = height();
    transition_ = ClockAnimation::run(
        this, presentMs, animated,
        [in, h](qreal t) {
            // Slides up from the bottom edge: with h 800, t 0.25 gives y 600 and t 1 gives 0. The
            // pointers are guarded because either controller may be deleted while the animation
            // runs.
            if (in)
                in->move(0, int((1 - t) * h));
        },
        [in, out, completion = std::move(completion)]() {
            if (out) {
                // The covered screen is hidden only now, so it stays visible behind the one
                // sliding in.
                out->hide();
                out->endAppearance();
            }
            if (in)
                in->endAppearance();
            if (completion)
                completion();
        });
    return true;
}

// With two presentations open, a call from the root drops levels 1 and 2, one from level 1 drops
// level 2, and one from level 2 drops just itself.
void Window::dismissFrom(const ViewController* controller, bool animated, std::function<void()> completion)
{
    const int level = levelOf(controller);
    const int top = int(presentedControllers().size());
    if (level < 0 || top == 0) {
        if (completion)
            completion();
        return;
    }
    // A presenter dismisses what it presented; a presented screen dismisses its own level.
    dismissLevels(level < top ? level + 1 : level, animated, std::move(completion));
}

void Window::dismissPresented(bool animated, std::function<void()> completion)
{
    if (presentedControllers().isEmpty()) {
        if (completion)
            completion();
        return;
    }
    dismissLevels(1, animated, std::move(completion));
}

void Window::dismissLevels(int fromLevel, bool animated, std::function<void()> completion)
{
    finishTransition();
    QList<ViewController*> list = presentedControllers();
    const QList<ViewController*> gone = list.mid(fromLevel - 1);
    if (gone.isEmpty()) {
        if (completion)
            completion();
        return;
    }
    // presented_ is shortened before topController() is asked, so arriving is the highest screen
    // that stays, or the root.
    presented_.clear();
    for (ViewController* kept : list.mid(0, fromLevel - 1))
        presented_.append(kept);
    ViewController* leaving = gone.last();
    ViewController* arriving = topController();
    // Only the topmost screen slides out; those between it and the arriving one are hidden at once
    // so that they do not show behind it.
    for (ViewController* controller : gone)
        if (controller != leaving)
            controller->hide();
    if (arriving) {
        arriving->show();
        arriving->beginAppearance(true, animated);
    }
    leaving->beginAppearance(false, animated);
    leaving->raise();
    Q_EMIT presentationChanged();
    QPointer<ViewController> in(arriving);
    QPointer<ViewController> out(leaving);
    const int h = height();
    transition_ = ClockAnimation::run(
        this, presentMs, animated,
        [out, h](qreal t) {
            if (out)
                out->move(0, int(t * h));
        },
        [in, gone, completion = std::move(completion), this]() {
            // Screens that were covered are already Disappeared, so endAppearance() does nothing
            // for them; the leaving one is Disappearing and gets its viewDidDisappear.
            for (ViewController* controller : gone) {
                controller->endAppearance();
                controller->hide();
                controller->deleteLater();
            }
            if (in)
                in->endAppearance();
            restack();
            if (completion)
                completion();
        });
}

bool Window::isTransitioning() const
{
    return transition_ && transition_->isRunning();
}

void Window::finishTransition()
{
    if (transition_ && transition_->isRunning())
        transition_->finishNow();
}

void Window::addOverlay(QWidget* overlay)
{
    // Reparenting a widget hides it, so show() is needed; the window now owns the overlay.
    overlay->setParent(this);
    overlays_.append(overlay);
    overlay->show();
    restack();
}

// Each raise() puts a widget on top of its siblings, so the call order is the stacking order from
// bottom to top.
void Window::restack()
{
    if (root_)
        root_->raise();
    for (ViewController* controller : presentedControllers())
        controller->raise();
    overlays_.removeAll(nullptr);
    for (const auto& overlay : overlays_)
        overlay->raise();
    keyboard_->raise();
    alertLayer_->raise();
    toastLayer_->raise();
}

AlertView* Window::alertView() const
{
    return alertView_;
}

void Window::showAlert()
{
    if (alertView_) {
        // deleteLater() acts only when control is back in the event loop, so the old view is
        // hidden first.
        alertView_->hide();
        alertView_->deleteLater();
        alertView_ = nullptr;
    }
    const QList<AlertSpec> alerts = AlertCenter::shared().visible();
    alertLayer_->setVisible(!alerts.isEmpty());
    if (alerts.isEmpty())
        return;
    alertView_ = new AlertView(alerts.last(), alertLayer_);
    // Only the last alert is shown. Its index is captured by value, so with three alerts a press
    // is reported for position 2.
    const int position = int(alerts.size()) - 1;
    connect(alertView_, &AlertView::buttonPressed, this,
            [position](int index) { AlertCenter::shared().press(index, position); });
    alertView_->move((width() - alertView_->width()) / 2, (height() - alertView_->height()) / 2);
    alertView_->show();
    restack();
    keepToastsClearOfAlert();
}

// Toasts and alerts both sit in the middle of the screen; a toast over an alert would hide the
// text the user has to read before pressing, so the toast moves below the alert (above it where
// the screen ends first).
void Window::keepToastsClearOfAlert()
{
    if (!alertView_ || !alertLayer_->isVisible())
        return;
    constexpr int gap = 12;
    const QRect alert(alertView_->mapTo(this, QPoint(0, 0)), alertView_->size());
    for (QWidget* toast : toastLayer_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QRect frame = toast->geometry();
        if (!frame.intersects(alert))
            continue;
        // QRect::bottom() is top + height - 1, hence the + 1. An alert from 300 with height 200
        // has bottom() 499, so a toast 40 high goes to 512 if the window is at least 552 high;
        // otherwise its last row is 287.
        if (alert.bottom() + 1 + gap + frame.height() <= height())
            frame.moveTop(alert.bottom() + 1 + gap);
        else
            frame.moveBottom(alert.top() - 1 - gap);
        toast->setGeometry(frame);
    }
}

QWidget* Window::typingTarget() const
{
    if (alertView_ && alertView_->isVisible())
        return alertView_;
    TextFieldAlert* open = TextFieldAlert::current();
    if (open && open->isVisible() && open->window() == this)
        return open->textField();
    return nullptr;
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == toastLayer_ && event->type() == QEvent::ChildAdded) {
        keepToastsClearOfAlert();
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // A key the target leaves comes back up through its parents: that is no new typing.
    auto* typedInto = qobject_cast<QWidget*>(watched);
    if (forwardingKeys_ || !typedInto || typedInto->window() != this)
        return false;
    QWidget* target = typingTarget();
    if (!target || target == typedInto || target->isAncestorOf(typedInto))
        return false;
    // sendEvent() delivers at once. Without the flag, a key the target ignores would reach its
    // parent, be caught here and be sent to the target again without end.
    forwardingKeys_ = true;
    QCoreApplication::sendEvent(target, event);
    forwardingKeys_ = false;
    // Swallows the original, so the widget the key was meant for does not act on it too.
    return true;
}
