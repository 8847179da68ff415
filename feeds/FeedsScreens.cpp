/*
 * Ties three routes to functions that supply the page when a route is opened.
 */
#include "feeds/FeedsScreens.h"

#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "feeds/DiscoverViewController.h"
#include "feeds/HomeViewController.h"
#include "feeds/TopicDetailViewController.h"

void FeedsScreens::registerRoutes()
{
    // Home gives out one shared controller, while the other two routes make a new one each time.
    Router::add(ShellRoutes::homeTab, []() -> ViewController* { return HomeViewController::shared(); });
    Router::add(ShellRoutes::discoverTab, []() -> ViewController* { return new DiscoverViewController; });
    Router::add(ShellRoutes::topicPage, [](const QString& topicId, const QString& topicName) -> ViewController* {
        // Id and name are set before the page is handed back.
        auto* page = new TopicDetailViewController;
        page->setTopicId(topicId);
        page->setTopicName(topicName);
        return page;
    });
}
