#include "core/ui/MainNavigationController.h"

MainNavigationController::MainNavigationController(ViewController* root, QWidget* parent)
    : NavigationController(nullptr, parent)
{
    // The root passes through the same push while the stack is empty, so it keeps the bar.
    if (root)
        pushViewController(root, false);
}

void MainNavigationController::pushViewController(ViewController* controller, bool animated)
{
    if (!viewControllers().isEmpty())
        controller->setHidesBottomBarWhenPushed(true);
    NavigationController::pushViewController(controller, animated);
}
