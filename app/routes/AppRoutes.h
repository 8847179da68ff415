#pragma once

// Registers every screen of the app with the router, each folder through its own function, and
// tells the router which routes the app expects, so that start-up refuses to run without one.
// The program and the test harness both start from here.
class AppRoutes {
public:
    static void registerAll();
};
