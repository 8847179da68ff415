#pragma once

class DevServer;

// The home tab side of the dev server, over the catalogue: the channel list
// ("gethomepagetoolbar", the default list or the user's own order; "sethomepagetoolbar" keeps
// a user's order and refuses a list that is not one), the hot feed ("homepagehot", 45 items
// of every kind) and the special topics ("getactivitydetail": "7" with banner and
// description and 25 videos, "8" without banner, "9" without description; an unknown id is
// refused). Pictures are drawn on request under /catalogue.
class HomeTabCommands {
public:
    static void install(DevServer& server);
};
