#pragma once

#include <QString>

// Where recorded segments and merged clips go: the folder "videos" in Documents, named by the
// local time to the second ("yyyyMMddHHmmss.mp4", "yyyyMMddHHmmssmerge.mp4"). A name already
// taken (on disk, or handed out earlier in this run) gets "_1", "_2"... before ".mp4", so no
// recording lands on another.
class RecordingPaths {
public:
    static QString videoFolder();
    // True when the folder exists or was made.
    static bool createVideoFolderIfNotExist();
    static QString newSegmentPath();
    static QString newMergedPath();

private:
    static QString uniquePath(const QString& stem);
};
