#pragma once

#include "platform/ui/ViewController.h"

class TabBar;
class TabBarControllerDelegate;

// Tabs of screens (usually navigation controllers) under a tab bar. A tap asks the delegate,
// which may refuse; selection by code does not ask. The bar hides while the selected stack
// shows a screen pushed with hidesBottomBarWhenPushed, or when hidden by code.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    explicit TabBarController(QWidget* parent = nullptr);

    // Takes ownership; the bar's items come from each controller's tabBarItem().
    void setViewControllers(const QList<ViewController*>& controllers);
    const QList<ViewController*>& viewControllers() const { return controllers_; }

    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const { return controllers_.value(selected_); }
    void setSelectedViewController(ViewController* controller);

    // The tab whose controller (or its item) has that title; -1 when none.
    int indexOfTitle(const QString& title) const;

    // A user tap on item `index`: asks the delegate, selects, tells the delegate. True when
    // the delegate let it through.
    bool tapItem(int index);

    TabBar* tabBar() const { return tabBar_; }
    // Replaces the bar with a custom one (owned); its items are set from the controllers.
    void setTabBar(TabBar* bar);
    void refreshTabBarItems();

    void setDelegate(TabBarControllerDelegate* delegate) { delegate_ = delegate; }
    TabBarControllerDelegate* delegate() const { return delegate_; }

    void setTabBarHidden(bool hidden);
    bool isTabBarShown() const;

Q_SIGNALS:
    void selectionChanged(int index);
    // The bar was laid out and raised over the tabs; views meant to cover it raise themselves again.
    void barRaised();

protected:
    QList<ViewController*> appearanceChildren() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBar();

    QList<ViewController*> controllers_;
    int selected_ = -1;
    TabBar* tabBar_ = nullptr;
    TabBarControllerDelegate* delegate_ = nullptr;
    bool hiddenByCode_ = false;
};
