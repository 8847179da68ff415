/*
 * Registers how the person pages are made, so that the factories can build them without including
 * their classes. install() creates no page itself; each maker returns a new one when it is called.
 */
#include "person/PersonScreens.h"

#include "core/shell/MineTabBadge.h"
#include "core/shell/TabRootFactory.h"
#include "person/MineCentreViewController.h"
#include "person/PersonHomepageViewController.h"
#include "playback/PersonHomePageFactory.h"

void PersonScreens::install()
{
    PersonHomePageFactory::setMaker(
        [](const QString& userId, PersonHomePageViewControllerDelegate* delegate) -> ViewController* {
            auto* page = new PersonHomepageViewController(userId);
            page->setDelegate(delegate);
            return page;
        });
    TabRootFactory::setMaker(MineTabBadge::mineTabIndex,
                             []() -> ViewController* { return new MineCentreViewController; });
}
