#pragma once

// The routes the feeds serve: the roots of the home and discover tabs, and the topic page.
class FeedsScreens {
public:
    static void registerRoutes();
};
