#pragma once

#include "core/notices/ReceivedNoticeModel.h"

#include <QVariantMap>
#include <vector>

// The notices received on this device, kept in "pushNewInfo.plist": one map from kind to the
// list of its notice records, oldest first. The app appends to it and drops whole kinds; the
// notice lists themselves come from the server. Main thread only, so a read-modify-write never
// overlaps another.
class NoticeStore {
public:
    // Adds a notice under its kind, writes the store and posts "PUSHNOTIFICATion" (queued).
    static void append(const QString& kind, const QVariantMap& notice);
    // Drops a kind with its notices; false (and the file untouched) when the store lacks it.
    static bool removeKind(const QString& kind);

    static std::vector<ReceivedNoticeModel> notices(const QString& kind);
    static QStringList kinds();

private:
    // A missing or unreadable store reads as empty.
    static QVariantMap read();
};
