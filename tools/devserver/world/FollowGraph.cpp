/*
 * Keeps the follows as rows of (follower, followed, since) in the state store and answers
 * questions about them with queries, holding no copy in memory. People come from SampleData, so a
 * person's record and their follows are separate. The lists are ordered by seq, not by since,
 * which makes the order of inserts matter both in the seeding and in setFollowing.
 */
#include "tools/devserver/world/FollowGraph.h"

#include "platform/foundation/Clock.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/StateStore.h"
#include "tools/devserver/world/WorldPeople.h"

#include <QDateTime>

namespace {
// 2024-12-30 12:00 in UTC+8: when the seeded fans began to follow.
constexpr qint64 seededSince = 1735531200000;
}

FollowGraph::FollowGraph(StateStore& store, const SampleData& people) : store_(store), people_(people)
{
    // The callback holds `this`, so the graph must be alive whenever the store calls it.
    store_.whenNew([this]() { addSeedFollows(); });
}

void FollowGraph::addSeedFollows()
{
    // One transaction, so the seed follows are added together or not at all.
    store_.transaction([this]() {
        for (int i = 1; i <= 30; ++i) {
            const QString id = QString::number(10100 + i);
            // 10101..10125 follow 10001, and 10001 follows 10109..10130: 17 friends.
            if (i <= 25)
                store_.run("INSERT INTO follows (follower, followed, since) VALUES (?, ?, ?)",
                           {id, "10001", seededSince + i * 60000});
            if (i >= 9)
                store_.run("INSERT INTO follows (follower, followed, since) VALUES (?, ?, 0)", {"10001", id});
        }
        // The ranked people have fans among the listed ones, fewer down the ranks, so the rankings
        // count real follows.
        for (int k = 0; k < WorldPeople::rankedCount; ++k)
            for (int i = 1; i <= 30 - k; ++i)
                store_.run("INSERT INTO follows (follower, followed, since) VALUES (?, ?, ?)",
                           {QString::number(10100 + i), QString::number(WorldPeople::firstRanked + k), seededSince});
    });
}

QStringList FollowGraph::people() const
{
    return people_.everyone();
}

std::optional<QVariantMap> FollowGraph::person(const QString& userId) const
{
    return people_.person(userId);
}

bool FollowGraph::isKnown(const QString& userId) const
{
    return person(userId).has_value();
}

bool FollowGraph::follows(const QString& follower, const QString& followed) const
{
    // An absent row gives an invalid value, which is how "does not follow" is told.
    return store_.value("SELECT 1 FROM follows WHERE follower = ? AND followed = ?", {follower, followed}).isValid();
}

void FollowGraph::setFollowing(const QString& follower, const QString& followed, bool following)
{
    store_.transaction([&]() {
        // Deleting first keeps one row per pair and makes a repeated follow count as new, with a
        // fresh time and the top place in the lists. Unfollowing is the delete alone and does
        // nothing when there was no follow.
        store_.run("DELETE FROM follows WHERE follower = ? AND followed = ?", {follower, followed});
        if (following)
            store_.run("INSERT INTO follows (follower, followed, since) VALUES (?, ?, ?)",
                       {follower, followed, Clock::current().now().toMSecsSinceEpoch()});
    });
}

qint64 FollowGraph::followedSince(const QString& follower, const QString& followed) const
{
    // No row gives a null value, which converts to 0.
    return store_.value("SELECT since FROM follows WHERE follower = ? AND followed = ?", {follower, followed})
        .toLongLong();
}

namespace {
QStringList firstColumn(const QList<QVariantList>& rows)
{
    QStringList ids;
    ids.reserve(rows.size());
    for (const QVariantList& row : rows)
        ids.append(row.value(0).toString());
    return ids;
}
}

QStringList FollowGraph::fansOf(const QString& userId) const
{
    return firstColumn(store_.rows("SELECT follower FROM follows WHERE followed = ? ORDER BY seq DESC", {userId}));
}

QStringList FollowGraph::followsOf(const QString& userId) const
{
    return firstColumn(store_.rows("SELECT followed FROM follows WHERE follower = ? ORDER BY seq DESC", {userId}));
}

QStringList FollowGraph::friendsOf(const QString& userId) const
{
    // A fan stays only if a row the other way exists: 10109 follows 10001 and is followed back, so
    // is listed; 10101 is not followed back. The order is that of the fan's follow, not of the
    // follow back.
    return firstColumn(store_.rows("SELECT fan.follower FROM follows fan JOIN follows back ON back.follower = "
                                   "fan.followed AND back.followed = fan.follower WHERE fan.followed = ? "
                                   "ORDER BY fan.seq DESC",
                                   {userId}));
}
