#pragma once

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

// Unread counts of the private conversations, per target id, kept in the app's sandbox so they
// outlive the run. Used from the client's thread (a message arrives) and the main thread (a
// badge is read or cleared), hence the lock. Follows the sandbox: a new app home starts empty.
//
// The counts belong to the account the client last connected as: each account has its own
// file, the account is remembered across runs (a signed-in launch shows its counts before the
// connection is back), and a logout forgets it, so the next account never sees them. Counts
// kept before any account connected go to the first account that does.
class MessagingUnreadStore {
public:
    // -1 when there is no conversation with the target yet.
    int count(const QString& targetId);
    void increment(const QString& targetId);
    // Counts a message of the target once: false (and nothing counted) when the message with
    // this key was counted already. An empty key always counts.
    bool incrementOnce(const QString& targetId, const QString& key);
    // How many message keys are remembered for incrementOnce.
    static constexpr int keptKeys = 4096;
    // False when there is no conversation with the target.
    bool clear(const QString& targetId);
    void setCount(const QString& targetId, int count);
    // Brings the count down to `most` when it is above; never raises it.
    void lowerTo(const QString& targetId, int most);

    // No count goes past this: more unread than anyone reads, far from the int's end.
    static constexpr int mostCount = 1000000;

    // The account now connected; empty after a logout.
    void setUser(const QString& userId);

    // The file of the current account's counts.
    QString path();

private:
    static QString folder();
    static QString userFile();
    static QString storedUser();
    static QString pathFor(const QString& userId);
    void loadForCurrentSandbox();
    void loadCounts();
    void save();

    QMutex mutex_;
    QString loadedRoot_;
    QString user_;
    QHash<QString, int> counts_;
    // The keys of the last messages counted, oldest first; kept in the counts' file, so a
    // count and its key are written together.
    QStringList countedKeys_;
    QSet<QString> countedKeySet_;
};
