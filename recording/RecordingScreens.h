#pragma once

// The routes the recording screens serve: the recorder (centre button, topic pages, answers)
// and the drafts box.
class RecordingScreens {
public:
    static void registerRoutes();
};
