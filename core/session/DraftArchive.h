#pragma once

#include "core/model/DraftModel.h"

#include <QList>
#include <QVariant>
#include <optional>

// The drafts box as stored, for reading: the list of drafts in "videoModel.plist" (Caches),
// oldest first. The Q&A rows read it to show which questions have an answer waiting; the
// recorder's DraftStore changes it. A file that cannot be read is an empty list. Reading is
// safe on any thread.
class DraftArchive {
public:
    static QList<DraftModel> read();
    // The drafts a file's tree holds: a list of drafts, or none at all.
    static QList<DraftModel> fromTree(const std::optional<QVariant>& tree);
};
