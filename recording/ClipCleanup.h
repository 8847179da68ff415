#pragma once

// Tidies the clip files when the recording road closes: clips that a draft names move to the
// drafts' folder, every other recorded file goes, and so do the movie files in the sandbox's
// tmp (".mp4", ".mov", ".MOV"). It works only inside the app's sandbox; the drafts archive is
// read, never written.
class ClipCleanup {
public:
    // Starts the clean-up on the pool and returns at once.
    static void cleanNativeVideo();
    // The clean-up itself, on the calling thread.
    static void run();
};
