/*
 * Holds a fixed cast of people and the follows between them in memory. The constructor seeds both;
 * afterwards these methods only read the people, without a lock, while follows change through
 * setFollowing and are guarded by the mutex. Follows are kept in the order they were made, so the
 * lists of fans and followed people walk them backwards to give the newest first.
 */
#include "tools/devserver/FollowGraph.h"

#include <QDateTime>
#include <algorithm>

namespace {
// 2024-12-30 12:00 in UTC+8: when the seeded fans began to follow.
constexpr qint64 seededSince = 1735531200000;
// Indexed by i % 10 in the constructor, so it must keep at least ten entries: i = 1 is named 飞盘达人1
// and i = 10 is 晨跑达人10.
const char* const givenNames[] = {"晨跑", "飞盘", "篮球", "游泳", "骑行", "攀岩", "瑜伽", "拳击", "滑板", "足球"};

QVariantMap listed(const QString& id, const QString& name, const QString& type)
{
    return {{"user_id", id},
            {"user_name", name},
            {"nick_name", name},
            {"user_type", type},
            {"portrait_uri", "avatar-" + id + ".png"}};
}
}

// Seeded fans began one minute apart, so 10125 is the newest fan of 10001 and comes first in
// fansOf. Every fifth person has type "11", the others "1".
FollowGraph::FollowGraph()
{
    people_.append(listed("10001", QStringLiteral("陈跑跑"), "1"));
    people_.append(listed("10002", QStringLiteral("林教练"), "12"));
    for (int i = 1; i <= 30; ++i) {
        const QString id = QString::number(10100 + i);
        const QString name = QString::fromUtf8(givenNames[i % 10]) + QStringLiteral("达人%1").arg(i);
        people_.append(listed(id, name, i % 5 == 0 ? "11" : "1"));
        // 10101..10125 follow 10001, and 10001 follows 10109..10130: 17 friends.
        if (i <= 25)
            follows_.append({id, "10001", seededSince + i * 60000});
        if (i >= 9)
            follows_.append({"10001", id, 0});
    }
}

QList<QVariantMap> FollowGraph::people() const
{
    return people_;
}

std::optional<QVariantMap> FollowGraph::person(const QString& userId) const
{
    for (const QVariantMap& one : people_)
        if (one.value("user_id").toString() == userId)
            return one;
    return std::nullopt;
}

bool FollowGraph::follows(const QString& follower, const QString& followed) const
{
    std::lock_guard lock(mutex_);
    return std::any_of(follows_.cbegin(), follows_.cend(),
                       [&](const Follow& f) { return f.follower == follower && f.followed == followed; });
}

// The old entry is removed first, so a pair is never listed twice, and following again moves it to
// the end with a new time. Unfollowing someone not followed changes nothing.
void FollowGraph::setFollowing(const QString& follower, const QString& followed, bool following)
{
    std::lock_guard lock(mutex_);
    follows_.removeIf([&](const Follow& f) { return f.follower == follower && f.followed == followed; });
    if (following)
        follows_.append({follower, followed, QDateTime::currentMSecsSinceEpoch()});
}

// Returns 0 when there is no such follow, but also for the seeded follows of 10001, which carry 0
// as their time. Use follows() to learn whether a follow exists.
qint64 FollowGraph::followedSince(const QString& follower, const QString& followed) const
{
    std::lock_guard lock(mutex_);
    for (const Follow& f : follows_)
        if (f.follower == follower && f.followed == followed)
            return f.since;
    return 0;
}

QStringList FollowGraph::fansOf(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    QStringList ids;
    for (auto it = follows_.crbegin(); it != follows_.crend(); ++it)
        if (it->followed == userId)
            ids.append(it->follower);
    return ids;
}

QStringList FollowGraph::followsOf(const QString& userId) const
{
    std::lock_guard lock(mutex_);
    QStringList ids;
    for (auto it = follows_.crbegin(); it != follows_.crend(); ++it)
        if (it->follower == userId)
            ids.append(it->followed);
    return ids;
}

// Takes no lock of its own, since both calls lock for themselves; a follow changed between them
// may therefore show in one and not the other. The order is that of fansOf: for the seeded 10001
// it runs from 10125 down to 10109.
QStringList FollowGraph::friendsOf(const QString& userId) const
{
    QStringList ids;
    for (const QString& fan : fansOf(userId))
        if (follows(userId, fan))
            ids.append(fan);
    return ids;
}

// An unknown id still gets a full row, with the id as its name and type "1". Note the order of the
// arguments: attention_state says whether the viewer follows the user, not the reverse.
QVariantMap FollowGraph::rowFor(const QString& userId, const QString& viewerId) const
{
    QVariantMap row = person(userId).value_or(listed(userId, userId, "1"));
    row.insert("attention_state", follows(viewerId, userId) ? "true" : "false");
    return row;
}
