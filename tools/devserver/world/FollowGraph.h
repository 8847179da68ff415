#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <optional>

class SampleData;
class StateStore;

// Who follows whom in the dev server's world: the sample account 10001 and thirty listed people
// (ids 10101 to 10130, every fifth a star), with follows in both directions so that the fans,
// follows and friends of account 10001 run past one page. "attentiondo" changes it. The follows
// live in the server's state store; every operation may be called from any thread.
class FollowGraph {
public:
    FollowGraph(StateStore& store, const SampleData& people);

    // Everyone anyone may find, by id; each person as the one table of people has them,
    // without a follow state.
    QStringList people() const;
    std::optional<QVariantMap> person(const QString& userId) const;

    bool follows(const QString& follower, const QString& followed) const;
    void setFollowing(const QString& follower, const QString& followed, bool following);
    // Whether `userId` is anyone this world knows (a listed person or an account).
    bool isKnown(const QString& userId) const;
    // When `follower` started following `followed`, in milliseconds (0 when not known).
    qint64 followedSince(const QString& follower, const QString& followed) const;

    // Ids in the order the lists give them: the newest follow first.
    QStringList fansOf(const QString& userId) const;
    QStringList followsOf(const QString& userId) const;
    // Those who follow `userId` and whom `userId` follows back.
    QStringList friendsOf(const QString& userId) const;

private:
    void addSeedFollows();

    StateStore& store_;
    const SampleData& people_;
};
