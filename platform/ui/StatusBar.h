#pragma once

// The phone's status bar as screens use it: a flag that full-screen views set and clear. The
// desktop window has no status bar to hide, so nothing is drawn; tests read the flag.
class StatusBar {
public:
    static bool isHidden();
    static void setHidden(bool hidden);
};
