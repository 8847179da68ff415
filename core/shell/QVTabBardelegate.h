#pragma once

class QVTabBar;

// Told when the raised centre button of the tab bar is tapped; optional.
class QVTabBardelegate {
public:
    virtual ~QVTabBardelegate() = default;
    virtual void TabBarDidClickPlusButton(QVTabBar* tabBar) { (void)tabBar; }
};
