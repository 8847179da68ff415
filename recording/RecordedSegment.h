#pragma once

#include <QUrl>

// One recorded segment: the recorder's own count of its length (a running sum of 0.05 s, not
// the file's measured length) and its movie file.
struct RecordedSegment {
    double duration = 0;
    QUrl fileUrl;
};
