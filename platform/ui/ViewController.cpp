/*
 * Drives a screen's life cycle and finds its place among containers and windows. A container or
 * window calls beginAppearance, then endAppearance when its transition is over; the state in
 * appearance_ decides which hooks run and turns repeated calls into no-ops. The upward lookups
 * follow parent_, while presenting and dismissing are handed to the Window found by hostWindow,
 * which keeps the stack of presentations.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

ViewController::ViewController(QWidget* parent) : QWidget(parent)
{
    resize(DeviceProfile::screenSize());
    setBackgroundColor(Qt::white);
}

ViewController::~ViewController() = default;

QWidget* ViewController::view()
{
    loadViewIfNeeded();
    return this;
}

void ViewController::loadViewIfNeeded()
{
    if (loaded_)
        return;
    // Set before the hook, so a viewDidLoad that calls view() gets the widget back instead of
    // loading again without end.
    loaded_ = true;
    viewDidLoad();
}

void ViewController::setTitle(const QString& title)
{
    title_ = title;
    navigationItem()->setTitle(title);
}

NavigationItem* ViewController::navigationItem()
{
    if (!navigationItem_)
        navigationItem_ = new NavigationItem(this);
    return navigationItem_;
}

void ViewController::setBackgroundColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // A fully transparent colour (alpha 0) turns filling off, so what lies behind the screen shows
    // through.
    setAutoFillBackground(color.alpha() > 0);
}

NavigationController* ViewController::navigationController() const
{
    // The search starts at the parent, so a navigation controller asked this gets an outer one or
    // null, not itself.
    for (ViewController* up = parent_; up; up = up->parentViewController())
        if (auto* nav = qobject_cast<NavigationController*>(up))
            return nav;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const
{
    for (ViewController* up = parent_; up; up = up->parentViewController())
        if (auto* tabs = qobject_cast<TabBarController*>(up))
            return tabs;
    return nullptr;
}

Window* ViewController::hostWindow() const
{
    if (auto* window = qobject_cast<Window*>(QWidget::window()))
        return window;
    return Window::current();
}

bool ViewController::presentViewController(ViewController* controller, bool animated, std::function<void()> completion)
{
    Window* window = hostWindow();
    // With no window the controller is still disposed of, as in the window's own refusals, and
    // completion is not called.
    if (!window) {
        controller->deleteLater();
        return false;
    }
    return window->presentFrom(this, controller, animated, std::move(completion));
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    if (Window* window = hostWindow())
        window->dismissFrom(this, animated, std::move(completion));
    else if (completion)
        completion();
}

ViewController* ViewController::presentedViewController() const
{
    Window* window = hostWindow();
    return window ? window->presentedAbove(this) : nullptr;
}

ViewController* ViewController::presentingViewController() const
{
    Window* window = hostWindow();
    return window ? window->presenterOf(this) : nullptr;
}

void ViewController::beginAppearance(bool appearing, bool animated)
{
    if (appearing) {
        // Only a repeat in the same direction is dropped, for the children too. A reversal passes:
        // Appearing followed by beginAppearance(false) goes to Disappearing, and viewDidAppear is
        // skipped for that showing.
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared)
            return;
        loadViewIfNeeded();
        appearance_ = Appearance::Appearing;
        animatedTransition_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared)
            return;
        appearance_ = Appearance::Disappearing;
        animatedTransition_ = animated;
        viewWillDisappear(animated);
    }
    for (ViewController* child : appearanceChildren())
        child->beginAppearance(appearing, animated);
}

// Takes the direction from the state the begin call left, and the animated flag from
// animatedTransition_. Without a begin before it, nothing runs here or in the children.
void ViewController::endAppearance()
{
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(animatedTransition_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(animatedTransition_);
    } else {
        return;
    }
    for (ViewController* child : appearanceChildren())
        child->endAppearance();
}
