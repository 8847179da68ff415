#pragma once

// Makes the recording screens reachable from the screens built before them: the centre button
// (and later the topic pages and the answer road) open the recording screen. The app calls it
// once at start.
class RecordingScreens {
public:
    static void install();
};
