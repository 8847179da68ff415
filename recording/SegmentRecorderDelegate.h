#pragma once

#include <QString>
#include <QUrl>

class SegmentRecorder;

// What the segment recorder reports, all on the main thread; a delegate takes what it needs.
class SegmentRecorderDelegate {
public:
    virtual ~SegmentRecorderDelegate() = default;
    virtual void recordingStarted(SegmentRecorder*, const QUrl&) {}
    // Every 0.05 s: the running segment's count, and the total of the finished segments.
    virtual void recordingProgress(SegmentRecorder*, const QUrl&, double, double) {}
    // The segment's count and the new total; `error` is empty when the file was finished well.
    virtual void recordingFinished(SegmentRecorder*, const QUrl&, double, double, const QString&) {}
    // The total after the deletion, and the deletion's error.
    virtual void segmentRemoved(SegmentRecorder*, const QUrl&, double, const QString&) {}
    virtual void mergeFinished(SegmentRecorder*, const QUrl&) {}
};
