#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class StateStore;

// The notices the dev server pushed, per user and kind, as "getpushedmsg" lists them: each with
// its "msg_id", "msg_state", "send_time" (milliseconds) and "msg_content" (Base64 of the system
// text, or of {"data": payload} for the other kinds). Account 10001 starts with 18 comment
// notices and 3 of each other listed kind; every notice sent later is added. Kept in the
// server's state store; any thread.
class PushedNoticeLog {
public:
    explicit PushedNoticeLog(StateStore& store);

    // Adds a notice sent now, under a new "msg_id" that it returns; `about` holds the fields of
    // what happened, listed over the sample ones.
    QString record(const QString& userId, const QString& kind, const QVariantMap& about = {});
    // Up to `count` notices of the kind, newest first, sent at or before `beforeMillis` (all
    // when it is empty), their pictures on `mediaBase`.
    QVariantList page(const QString& userId, const QString& kind, const QString& beforeMillis, int count,
                      const QString& mediaBase) const;
    bool owns(const QString& userId, const QString& msgId) const;
    // Marks the user's notices of the kind sent at or before `untilMillis` read ("msg_state"
    // "20"); a mark never moves back.
    void markRead(const QString& userId, const QString& kind, qint64 untilMillis);
    // Drops the user's own notice; false when the user has none with that id.
    bool forget(const QString& userId, const QString& msgId);

    // The seeded comment notices name comments kept on the videos: comment n as it is kept.
    static constexpr int seededCommentCount = 18;
    static constexpr int firstSeededComment = 200;
    // The fan's own comment on the coach's video "30004", which the odd ones answer.
    static constexpr int fanComment = 199;
    // The coach's comment on the fan's video "30002", which a sample comment notice names.
    static constexpr int coachComment = 198;
    static inline const QString coachCommentText = QStringLiteral("起跑再压低一点会更快");
    static QVariantMap seededComment(int n);

    // The listed form of a notice of `kind` from sample content number `n`.
    static QVariantMap item(const QString& kind, const QString& msgId, qint64 sendTime, int n, const QString& mediaBase,
                            const QVariantMap& about = {});

private:
    void addSeedNotices();

    StateStore& store_;
};
