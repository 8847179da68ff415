#pragma once

#include "core/session/DraftArchive.h"

// The drafts box on disk, read as DraftArchive reads it, and changed: the list of drafts and a
// copy of each draft's clip in "draftVideos" (Documents). Screens read the whole list, change
// it and write it back whole; lists show it newest first, so display row r is list index
// count - 1 - r. A file that could not be read is replaced whole by the next write. Changes
// belong to the main thread.
class DraftStore : public DraftArchive {
public:
    enum class AppendResult { Saved, AlreadyThere, NotWritten };

    static QList<DraftModel> newestFirst();
    static bool write(const QList<DraftModel>& drafts);

    // Adds a draft unless one names the same clip (its file name); the caller tells the user.
    static AppendResult append(const DraftModel& draft);
    // Drops the draft of a clip that was published.
    static bool dropPublished(const QString& fileName);
    static bool removeAtRow(int row);
    static bool replaceAtRow(int row, const DraftModel& draft);
    // Drops the drafts that are too old, with their clip copies; what is left, oldest first.
    static QList<DraftModel> expire(const QDateTime& now);
    // The number of drafts as decimal text, for the badge counts.
    static QString count();
    static std::optional<DraftModel> findByQuestion(const QString& questionId);

    // The last path component of a file address or path; "" for "", "." and "..", which name
    // no clip.
    static QString clipName(const QString& fileUrlOrPath);
    // Where a draft's clip copy lies ("" when its address names no file).
    static QString clipCopyPath(const DraftModel& draft);
    static int arrayIndexForRow(int row, int count) { return count - 1 - row; }
};
