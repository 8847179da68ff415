#include "feeds/FeedsScreens.h"

#include "core/shell/TabRootFactory.h"
#include "feeds/FollowingFeedViewController.h"
#include "feeds/HomePageFactory.h"
#include "feeds/HomeViewController.h"
#include "feeds/RecommendationViewController.h"

void FeedsScreens::install()
{
    TabRootFactory::setMaker(0, []() -> ViewController* { return HomeViewController::instance(); });
    HomePageFactory::setMaker(HomePageFactory::Kind::Recommendation, [](const QString&, const QString&) {
        return static_cast<ViewController*>(new RecommendationViewController);
    });
    HomePageFactory::setMaker(HomePageFactory::Kind::Following, [](const QString&, const QString&) {
        return static_cast<ViewController*>(new FollowingFeedViewController);
    });
}
