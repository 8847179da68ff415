#pragma once

// Makes the people screens reachable from the screens that come before them in the build
// order (the account screens' profile completion step). The app calls it once at start.
class PeopleScreens {
public:
    static void install();
};
