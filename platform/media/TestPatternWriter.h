#pragma once

#include "platform/media/TestPatternClip.h"

#include <QString>

// Writes the test pattern and its tone as an MPEG-4 file (H.264, AAC): the test-pattern
// camera's segments, and the clips tests and benchmarks start from. Safe on any thread.
class TestPatternWriter {
public:
    // False, with the reason in `error`, when the file could not be written; nothing is left
    // at the path then.
    static bool write(const QString& path, const TestPatternClip& clip, QString* error = nullptr);
};
