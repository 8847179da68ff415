#pragma once

// The routes the account screens serve.
class AccountScreens {
public:
    static void registerRoutes();
};
