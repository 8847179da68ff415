#pragma once

#include "core/notices/ReceivedNoticeModel.h"

#include <QVariantMap>
#include <functional>
#include <vector>

// The notices received on this device, kept in "pushNewInfo.plist": one map from kind to the
// list of its notice records, oldest first. The app appends to it and drops whole kinds; the
// notice lists themselves come from the server. The store lives on the main thread (read from
// the file once); its file is written on the worker pool, a burst of notices in one write.
class NoticeStore {
public:
    // Adds a notice under its kind, writes the store and posts "PUSHNOTIFICATion" (queued).
    // `written` runs on the worker pool once the file holds it.
    static void append(const QString& kind, const QVariantMap& notice, std::function<void()> written = {});
    // Whether a notice with this "msg_id" is kept under any kind.
    static bool holds(const QString& msgId);
    // Drops a kind with its notices; false (and the file untouched) when the store lacks it.
    static bool removeKind(const QString& kind);

    static std::vector<ReceivedNoticeModel> notices(const QString& kind);
    static QStringList kinds();

    // Returns once every change so far is in the file (at the end of the app).
    static void waitForWrites();
    // Tests that read the file right after a change: each change waits for its write.
    static void setWaitsForEachWrite(bool on);
};
