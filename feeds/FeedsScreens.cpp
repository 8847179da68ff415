#include "feeds/FeedsScreens.h"

#include "core/shell/TabRootFactory.h"
#include "feeds/HomeViewController.h"

void FeedsScreens::install()
{
    TabRootFactory::setMaker(0, []() -> ViewController* { return HomeViewController::instance(); });
}
