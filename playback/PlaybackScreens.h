#pragma once

// Makes the playback screens reachable from the screens built before them: the lists open the
// video detail screen, and a tapped gift notice opens the received-gifts list. The app calls it
// once at start.
class PlaybackScreens {
public:
    static void install();
};
