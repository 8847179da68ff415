#pragma once

class ViewController;

// The bar of a tab's root screen: the blue picture for the screen size with white titles while
// the root shows, the plain bar with grey titles for the screens pushed over it.
class TabRootBar {
public:
    static void showBlue(ViewController* root);
    static void showPlain(ViewController* root);
};
