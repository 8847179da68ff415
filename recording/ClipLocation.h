#pragma once

#include <QString>

// Where the clip being published lies, from the address the preview hands on: a recorded clip
// in Documents' "videos", a draft's copy in "draftVideos", anything else (an album pick) in
// the sandbox's tmp under its own name.
class ClipLocation {
public:
    explicit ClipLocation(const QString& videoUrl);

    QString fileName() const { return fileName_; }
    QString folderName() const { return folderName_; }
    // Where saving copies it from.
    QString savePath() const;
    // Where publishing reads it: the drafts copy once the clip is a draft.
    QString publishPath(bool isDraft) const;
    QString draftCopyPath() const;

private:
    QString fileName_;
    QString folderName_;
};
