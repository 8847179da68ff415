/*
 * Registers two maker functions with the factories, which then build these screens on demand
 * instead of at start.
 */
#include "people/PersonScreens.h"

#include "core/shell/MineTabBadge.h"
#include "core/shell/TabRootFactory.h"
#include "people/MineCentreViewController.h"
#include "people/PersonHomePageViewController.h"
#include "playback/PersonHomePageFactory.h"

void PersonScreens::install()
{
    PersonHomePageFactory::setMaker(
        [](const QString& userId, PersonHomePageViewControllerDelegate* delegate) -> ViewController* {
            // The delegate is set before the page is handed back, so the caller receives a page
            // that is already wired.
            auto* page = new PersonHomePageViewController(userId);
            page->setDelegate(delegate);
            return page;
        });
    TabRootFactory::setMaker(MineTabBadge::mineTabIndex,
                             []() -> ViewController* { return new MineCentreViewController; });
}
