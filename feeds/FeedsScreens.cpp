#include "feeds/FeedsScreens.h"

#include "core/shell/TabRootFactory.h"
#include "feeds/ChannelPageViewController.h"
#include "feeds/DiscoverViewController.h"
#include "feeds/HomePageFactory.h"
#include "feeds/HomeViewController.h"

void FeedsScreens::install()
{
    TabRootFactory::setMaker(0, []() -> ViewController* { return HomeViewController::instance(); });
    TabRootFactory::setMaker(2, []() -> ViewController* { return new DiscoverViewController; });
    HomePageFactory::setMaker(HomePageFactory::Kind::Channel, [](const QString& kindTag, const QString& title) {
        return new ChannelPageViewController(kindTag, title);
    });
}
