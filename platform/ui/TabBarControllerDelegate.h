#pragma once

class TabBarController;
class ViewController;

// Asked before a tapped tab is selected, and told after.
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController* tabs, ViewController* controller)
    {
        (void)tabs;
        (void)controller;
        return true;
    }
    virtual void didSelectViewController(TabBarController* tabs, ViewController* controller)
    {
        (void)tabs;
        (void)controller;
    }
};
