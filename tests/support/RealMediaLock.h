#pragma once

#include <QString>

// The real media engine (Qt Multimedia's player on GStreamer, and its camera) decodes in real
// time on the machine's cores. Two test entries decoding side by side on a loaded machine starve
// each other far past what one alone needs, so CTest runs every entry that starts the engine
// under one lock. Entries say in LUMEKO_REAL_MEDIA_LOCK whether they hold it ("held" or "free");
// an entry that loads the engine's module without holding the lock fails, so a new test of the
// engine cannot slip past the lock unseen. Runs outside CTest (no such variable) are not judged.
class RealMediaLock {
public:
    // The engine's module is loaded in this process.
    static bool engineLoaded();
    // Empty when `testClass` kept to the lock, else what is wrong. `loadedBefore`: the module was
    // loaded before the class ran (by an earlier class of the same run).
    static QString verdict(const QString& testClass, bool loadedBefore);
};
