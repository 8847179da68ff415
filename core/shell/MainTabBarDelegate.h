#pragma once

class MainTabBar;

// Told when the raised centre button of the tab bar is tapped; optional.
class MainTabBarDelegate {
public:
    virtual ~MainTabBarDelegate() = default;
    virtual void recordButtonTapped(MainTabBar* tabBar) { (void)tabBar; }
};
