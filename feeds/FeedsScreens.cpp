#include "feeds/FeedsScreens.h"

#include "core/shell/TabRootFactory.h"
#include "feeds/ChannelPageViewController.h"
#include "feeds/DiscoverViewController.h"
#include "feeds/FollowingFeedViewController.h"
#include "feeds/HomePageFactory.h"
#include "feeds/HomeViewController.h"
#include "feeds/RecommendationViewController.h"

void FeedsScreens::install()
{
    TabRootFactory::setMaker(0, []() -> ViewController* { return HomeViewController::instance(); });
    TabRootFactory::setMaker(2, []() -> ViewController* { return new DiscoverViewController; });
    HomePageFactory::setMaker(HomePageFactory::Kind::Channel, [](const QString& kindTag, const QString& title) {
        return new ChannelPageViewController(kindTag, title);
    });
    HomePageFactory::setMaker(HomePageFactory::Kind::Recommendation, [](const QString&, const QString&) {
        return static_cast<ViewController*>(new RecommendationViewController);
    });
    HomePageFactory::setMaker(HomePageFactory::Kind::Following, [](const QString&, const QString&) {
        return static_cast<ViewController*>(new FollowingFeedViewController);
    });
}
