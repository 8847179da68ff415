/*
 * Shows one of several child controllers at a time and keeps the bar in step with the choice. A
 * tap on the bar runs through tapItem(), which asks the delegate and then calls
 * setSelectedIndex(), the same method that selection by code uses. That method swaps the visible
 * child and, when this controller is on screen, wraps the swap in paired appearance calls.
 * layoutBar() follows changes of selection, stack, size or bar, to place the bar and decide
 * whether it shows.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarControllerDelegate.h"

TabBarController::TabBarController(QWidget* parent) : ViewController(parent)
{
    setTabBar(new TabBar);
}

void TabBarController::setTabBar(TabBar* bar)
{
    delete tabBar_;
    tabBar_ = bar;
    tabBar_->setParent(this);
    connect(tabBar_, &TabBar::itemTapped, this, [this](int index) { tapItem(index); });
    refreshTabBarItems();
    layoutBar();
}

void TabBarController::refreshTabBarItems()
{
    QList<TabBarItem> items;
    for (ViewController* controller : controllers_)
        items.append(controller->tabBarItem());
    tabBar_->setItems(items);
    tabBar_->setSelectedIndex(selected_);
}

void TabBarController::setViewControllers(const QList<ViewController*>& controllers)
{
    // Controllers that are also in the new list are kept; the others are deleted once control
    // returns to the event loop.
    for (ViewController* old : controllers_)
        if (!controllers.contains(old))
            old->deleteLater();
    controllers_ = controllers;
    for (ViewController* controller : controllers_) {
        controller->setParentViewController(this);
        controller->setParent(this);
        controller->setGeometry(rect());
        controller->hide();
        // UniqueConnection keeps a controller that was already here from triggering layoutBar()
        // twice.
        if (auto* nav = qobject_cast<NavigationController*>(controller))
            connect(nav, &NavigationController::stackChanged, this, &TabBarController::layoutBar, Qt::UniqueConnection);
    }
    // With -1, index 0 counts as a change below even if it was selected before, and there is no
    // previous controller to hide.
    selected_ = -1;
    refreshTabBarItems();
    if (!controllers_.isEmpty())
        setSelectedIndex(0);
}

void TabBarController::setSelectedIndex(int index)
{
    // A refused index, or the current one, still resets the bar's marks.
    if (index < 0 || index >= controllers_.size() || index == selected_) {
        tabBar_->setSelectedIndex(selected_);
        return;
    }
    ViewController* previous = selectedViewController();
    ViewController* next = controllers_[index];
    const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    // Both begin calls come before both end calls, and next is shown before previous hides, so one
    // of them stays shown throughout.
    if (onScreen && previous)
        previous->beginAppearance(false, false);
    selected_ = index;
    next->setGeometry(rect());
    next->show();
    if (onScreen)
        next->beginAppearance(true, false);
    if (previous)
        previous->hide();
    tabBar_->setSelectedIndex(index);
    layoutBar();
    if (onScreen) {
        if (previous)
            previous->endAppearance();
        next->endAppearance();
    }
    Q_EMIT selectionChanged(index);
}

void TabBarController::setSelectedViewController(ViewController* controller)
{
    // An unknown controller gives -1, which setSelectedIndex() turns away.
    setSelectedIndex(int(controllers_.indexOf(controller)));
}

int TabBarController::indexOfTitle(const QString& title) const
{
    for (int i = 0; i < controllers_.size(); ++i)
        if (controllers_[i]->title() == title || controllers_[i]->tabBarItem().title == title)
            return i;
    return -1;
}

bool TabBarController::tapItem(int index)
{
    ViewController* controller = controllers_.value(index);
    if (!controller)
        return false;
    if (delegate_ && !delegate_->shouldSelectViewController(this, controller)) {
        tabBar_->setSelectedIndex(selected_);
        return false;
    }
    // A tap on the current tab changes nothing here, yet the delegate is still told.
    setSelectedIndex(index);
    if (delegate_)
        delegate_->didSelectViewController(this, controller);
    return true;
}

void TabBarController::setTabBarHidden(bool hidden)
{
    hiddenByCode_ = hidden;
    layoutBar();
}

bool TabBarController::isTabBarShown() const
{
    // isHidden() looks at the bar's own flag, so the answer holds even while the window is not
    // shown.
    return tabBar_ && !tabBar_->isHidden();
}

QList<ViewController*> TabBarController::appearanceChildren() const
{
    if (ViewController* selected = selectedViewController())
        return {selected};
    return {};
}

void TabBarController::resizeEvent(QResizeEvent*)
{
    for (ViewController* controller : controllers_)
        controller->resize(size());
    layoutBar();
}

void TabBarController::layoutBar()
{
    if (!tabBar_)
        return;
    bool pushedAbove = false;
    if (auto* nav = qobject_cast<NavigationController*>(selectedViewController())) {
        // One such screen anywhere in the stack is enough, even with an ordinary screen on top of
        // it.
        for (ViewController* screen : nav->viewControllers())
            pushedAbove = pushedAbove || screen->hidesBottomBarWhenPushed();
    }
    const int h = tabBar_->barHeight();
    tabBar_->setGeometry(0, height() - h, width(), h);
    tabBar_->setVisible(!hiddenByCode_ && !pushedAbove);
    tabBar_->raise();
    Q_EMIT barRaised();
}
