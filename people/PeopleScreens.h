#pragma once

// The routes the people screens serve: the mine tab, the person home page, the friend picker,
// the profile completion step after a first sign-in, and the notice lists a tapped notice opens.
class PeopleScreens {
public:
    static void registerRoutes();
};
