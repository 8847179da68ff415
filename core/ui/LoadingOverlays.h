#pragma once

class PageLoadingView;
class QWidget;

// The overlays that hold the user off while something loads: the page-loading overlay (one for
// the whole app) and the blocking spinner around a payment order. Screens ask this class to
// show and end them; it alone makes and removes them. Main thread only.
class LoadingOverlays {
public:
    // Over `host` the overlay swallows every touch meant for the host's content; without a host
    // it lies on the window and a tap anywhere ends it. A second call reuses the overlay showing.
    static void showPageLoading(QWidget* host);
    // Ends the page-loading overlay, whoever showed it; nothing happens when none shows.
    static void endPageLoading();
    // The page-loading overlay while it shows.
    static PageLoadingView* pageLoading();

    // A spinner box on `host` under a clear overlay on the window that takes every touch.
    // Does nothing while one is showing.
    static void startBlockingSpinner(QWidget* host);
    static void stopBlockingSpinner();
    static bool isSpinning();
};
