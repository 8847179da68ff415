#pragma once

// The routes the playback screens serve: the video detail screen for the lists, and the
// received-gifts list for a tapped gift notice.
class PlaybackScreens {
public:
    static void registerRoutes();
    // Loads the media modules on the pool a little after start-up (the app only).
    static void warmUpMedia();
};
