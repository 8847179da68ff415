/*
 * Weighs a user's uploads against two limits by adding what the uploads table holds to a running
 * total of bytes still arriving. The arrival of a file is opened by its first admit, grows with
 * later ones and is taken out of the total by settle, while check sets the finished object against
 * both limits. One mutex guards both maps, and the table is read before it is taken.
 */
#include "tools/devserver/routes/UploadQuota.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/world/StateStore.h"

namespace {
qint64 mostObjects()
{
    return DevServer::limit(QStringLiteral("devserver/uploads_per_user"), 500);
}

qint64 mostBytes()
{
    return DevServer::limit(QStringLiteral("devserver/upload_bytes_per_user"), qint64(1) << 30);
}
}

UploadQuota::UploadQuota(StateStore& state) : state_(state) {}

UploadQuota::Stored UploadQuota::storedBy(const QString& userId, const QString& name)
{
    // A row without a size counts the length of its bytes, and the outer COALESCE turns the NULL
    // sum of no rows into 0.
    const QVariantList used = state_
                                  .rows("SELECT COUNT(*), COALESCE(SUM(COALESCE(size, LENGTH(bytes))), 0) FROM "
                                        "uploads WHERE user_id = ? AND name != ?",
                                        {userId, name})
                                  .value(0);
    return {used.value(0).toLongLong(), used.value(1).toLongLong()};
}

UploadRefusal UploadQuota::admit(const QString& file, const QString& userId, const QString& name, qint64 more)
{
    bool known = false;
    {
        std::lock_guard lock(mutex_);
        known = arrivals_.contains(file);
    }
    // Read once, as the upload begins, and not under this lock: the store's lock comes first.
    const qint64 stored = known ? 0 : storedBy(userId, name).bytes;
    std::lock_guard lock(mutex_);
    Arrival& arrival = known ? arrivals_[file] : arrivals_.insert(file, {userId, stored, 0}).value();
    qint64& arriving = inFlight_[arrival.userId];
    // Reaching the quota exactly is allowed: with 1024 MiB, 600 stored and 300 arriving, 124 more
    // pass and 125 do not.
    if (arrival.stored + arriving + more > mostBytes())
        return UploadRefusal::tooManyBytes();
    arrival.bytes += more;
    arriving += more;
    return {};
}

void UploadQuota::settle(const QString& file)
{
    std::lock_guard lock(mutex_);
    const auto arrival = arrivals_.constFind(file);
    if (arrival == arrivals_.constEnd())
        return;
    if ((inFlight_[arrival->userId] -= arrival->bytes) <= 0)
        inFlight_.remove(arrival->userId);
    arrivals_.erase(arrival);
}

UploadRefusal UploadQuota::check(const QString& userId, const QString& name, qint64 size, const QString& file)
{
    const Stored stored = storedBy(userId, name);
    std::lock_guard lock(mutex_);
    // The total already includes this file, which size counts again; a file not in flight
    // subtracts 0.
    const qint64 othersArriving = inFlight_.value(userId) - arrivals_.value(file).bytes;
    if (stored.objects + 1 > mostObjects())
        return UploadRefusal::tooManyObjects();
    if (stored.bytes + othersArriving + size > mostBytes())
        return UploadRefusal::tooManyBytes();
    return {};
}

qint64 UploadQuota::inFlight(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    return inFlight_.value(userId);
}
