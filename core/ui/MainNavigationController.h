#pragma once

#include "platform/ui/NavigationController.h"

// The navigation controller around each tab's root: every screen pushed above the root hides
// the tab bar while it is on the stack.
class MainNavigationController : public NavigationController {
    Q_OBJECT
public:
    explicit MainNavigationController(ViewController* root = nullptr, QWidget* parent = nullptr);

    void pushViewController(ViewController* controller, bool animated) override;
};
