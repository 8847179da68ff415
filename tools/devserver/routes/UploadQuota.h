#pragma once

#include "tools/devserver/routes/UploadRefusal.h"

#include <QHash>
#include <QString>
#include <mutex>

class StateStore;

// What each user may keep in the object store: so many objects ("devserver/uploads_per_user",
// 500) of so many bytes in all ("devserver/upload_bytes_per_user", 1 GiB). The bytes of their
// uploads still arriving count with those stored, so that however many uploads a user sends at
// once, what they hold on disk in flight stays within their quota. An object replaced does not
// count against the one replacing it.
class UploadQuota {
public:
    explicit UploadQuota(StateStore& state);

    // Counts `more` bytes arriving in the file in flight `file`, of an upload by `userId` under
    // `name` ("" while not known); refused (nothing counted) when the user's bytes stored and in
    // flight would pass the quota.
    UploadRefusal admit(const QString& file, const QString& userId, const QString& name, qint64 more);
    // The file in flight has ended, kept or dropped: its bytes no longer count as arriving.
    void settle(const QString& file);
    // Whether `userId` may store `size` bytes under `name`, the bytes of `file` in flight (this
    // upload's) not counted twice. Run in the transaction that stores it.
    UploadRefusal check(const QString& userId, const QString& name, qint64 size, const QString& file);
    // The bytes of `userId`'s uploads still arriving.
    qint64 inFlight(const QString& userId) const;

private:
    struct Arrival {
        QString userId;
        // What the user had stored when it began, the object it replaces not counted.
        qint64 stored = 0;
        qint64 bytes = 0;
    };
    struct Stored {
        qint64 objects = 0;
        qint64 bytes = 0;
    };
    Stored storedBy(const QString& userId, const QString& name);

    StateStore& state_;
    mutable std::mutex mutex_;
    QHash<QString, Arrival> arrivals_;
    QHash<QString, qint64> inFlight_;
};
