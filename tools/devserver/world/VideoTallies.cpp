/*
 * Records likes, plays, gifts and upload times as rows in the state store, and reads them back as
 * totals per video. Totals are computed by query when asked for, not kept in counters. Seeds take
 * a second path: they are remembered in two maps as well as written, so that addSeededPlays and
 * addSeededAges can write them again into a store whose tables lack them.
 */
#include "tools/devserver/world/VideoTallies.h"

#include "platform/foundation/Clock.h"
#include "tools/devserver/world/StateStore.h"

#include <QDateTime>

namespace {
qint64 doneAt()
{
    return Clock::current().now().toMSecsSinceEpoch();
}
}

VideoTallies::VideoTallies(StateStore& store) : store_(store) {}

void VideoTallies::setPraise(const QString& videoId, const QString& userId, bool praised)
{
    if (praised)
        store_.run("INSERT OR IGNORE INTO praises (video_id, user_id, liked_at) VALUES (?, ?, ?)",
                   {videoId, userId, doneAt()});
    else
        store_.run("DELETE FROM praises WHERE video_id = ? AND user_id = ?", {videoId, userId});
}

void VideoTallies::addPlays(const QString& videoId, const QString& userId, qint64 count)
{
    // A null id is stored as an empty string, the same user_id the seeded plays carry.
    if (count > 0)
        store_.run("INSERT INTO plays (video_id, user_id, count, played_at) VALUES (?, ?, ?, ?)",
                   {videoId, userId.isNull() ? QStringLiteral("") : userId, count, doneAt()});
}

void VideoTallies::seedPlays(const QString& videoId, qint64 count)
{
    // The check, the map entry and the row belong to one transaction, so a repeated seed adds
    // nothing.
    store_.transaction([&]() {
        if (count <= 0 || seededPlays_.contains(videoId))
            return;
        seededPlays_.insert(videoId, count);
        addSeededPlay(videoId, count);
    });
}

void VideoTallies::addSeededPlays()
{
    // Each call inserts plain rows, so running it on tables that already hold the seeds would
    // count those plays twice.
    for (auto seed = seededPlays_.constBegin(); seed != seededPlays_.constEnd(); ++seed)
        addSeededPlay(seed.key(), seed.value());
}

void VideoTallies::addSeededPlay(const QString& videoId, qint64 count)
{
    // Nobody in particular, before any time this server keeps.
    store_.run("INSERT INTO plays (video_id, user_id, count, played_at) VALUES (?, '', ?, 0)", {videoId, count});
}

void VideoTallies::seedUploadAge(const QString& videoId, qint64 minutes)
{
    store_.transaction([&]() {
        if (seededAges_.contains(videoId))
            return;
        seededAges_.insert(videoId, minutes);
        addSeededAge(videoId, minutes);
    });
}

void VideoTallies::addSeededAges()
{
    for (auto seed = seededAges_.constBegin(); seed != seededAges_.constEnd(); ++seed)
        addSeededAge(seed.key(), seed.value());
}

void VideoTallies::addSeededAge(const QString& videoId, qint64 minutes)
{
    // The age is counted back from the moment of writing: 90 minutes gives now minus 5,400,000 ms.
    // Writing the seeds into another store later therefore yields later upload times.
    store_.run("INSERT OR IGNORE INTO video_times (video_id, uploaded_at) VALUES (?, ?)",
               {videoId, doneAt() - minutes * 60 * 1000});
}

std::optional<qint64> VideoTallies::uploadedAt(const QString& videoId)
{
    const QVariant at = store_.value("SELECT uploaded_at FROM video_times WHERE video_id = ?", {videoId});
    return at.isValid() ? std::optional<qint64>(at.toLongLong()) : std::nullopt;
}

void VideoTallies::addGift(const QString& videoId, const QString& senderId, const QString& giftId)
{
    store_.run("INSERT INTO gifts (video_id, sender, gift_id, sent_at) VALUES (?, ?, ?, ?)",
               {videoId, senderId, giftId, doneAt()});
}

VideoTallies::Counts VideoTallies::countsOf(const QString& videoId, const QString& viewerId)
{
    // One row of five columns. The placeholders are positional: five times the video, then the
    // viewer. Plays add up the count column, so rows of 3 and 4 give 7, and COALESCE turns the
    // NULL sum of a video without plays into 0.
    const QVariantList done = store_
                                  .rows("SELECT (SELECT COUNT(*) FROM praises WHERE video_id = ?), "
                                        "(SELECT COALESCE(SUM(count), 0) FROM plays WHERE video_id = ?), "
                                        "(SELECT COUNT(*) FROM gifts WHERE video_id = ?), "
                                        "(SELECT COUNT(*) FROM comments WHERE video_id = ?), "
                                        "EXISTS (SELECT 1 FROM praises WHERE video_id = ? AND user_id = ?)",
                                        {videoId, videoId, videoId, videoId, videoId, viewerId})
                                  .value(0);
    // The order must follow both the columns of the query and the fields of Counts.
    return {done.value(0).toLongLong(), done.value(1).toLongLong(), done.value(2).toLongLong(),
            done.value(3).toLongLong(), done.value(4).toBool()};
}
