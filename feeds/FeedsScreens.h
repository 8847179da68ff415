#pragma once

// Makes the feeds reachable from the screens built before them: the home tab becomes the first
// tab's root. The app calls it once at start.
class FeedsScreens {
public:
    static void install();
};
