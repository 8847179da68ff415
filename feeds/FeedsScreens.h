#pragma once

// Makes the feeds reachable from the screens built before them: the home tab becomes the first
// tab's root, the discover tab the third's, and the server channels of the home tab get their
// pages. The app calls it once at start.
class FeedsScreens {
public:
    static void install();
};
