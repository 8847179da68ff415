/*
 * Shows a bare titled screen whose back control depends on where it sits in the navigation stack.
 */
#include "tests/support/PlainScreen.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

PlainScreen::PlainScreen(const QString& title, QWidget* parent) : BaseViewController(parent)
{
    setObjectName("plainScreen");
    setTitle(title);
}

void PlainScreen::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // A tab root has nowhere to go back to.
    NavigationController* nav = navigationController();
    const bool isRoot = nav && nav->rootViewController() == this;
    // Three cases: a root that nothing presents hides the control, a presented root shows it and
    // closes the flow, and a pushed screen shows it and goes back as its base class does.
    navigationItem()->setHidesBackButton(isRoot && !nav->presentingViewController());
}

void PlainScreen::goBack()
{
    NavigationController* nav = navigationController();
    if (nav && nav->rootViewController() == this && nav->presentingViewController()) {
        nav->dismissViewController(true);
        return;
    }
    BaseViewController::goBack();
}
