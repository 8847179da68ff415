#pragma once

// Makes the person home page and the mine tab reachable: every screen that opens a person gets
// the real page from here on, and the tab shell's fourth tab gets the mine tab. The app calls
// it once at start.
class PersonScreens {
public:
    static void install();
};
