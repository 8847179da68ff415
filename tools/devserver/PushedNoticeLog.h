#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <mutex>

// The notices the dev server pushed, per user and kind, as "getpushedmsg" lists them: each with
// its "msg_id", "msg_state", "send_time" (milliseconds) and "msg_content" (Base64 of the system
// text, or of {"data": payload} for the other kinds). Account 10001 starts with 18 comment
// notices and 3 of each other listed kind; every notice sent later is added. Any thread.
class PushedNoticeLog {
public:
    PushedNoticeLog();

    // Adds a notice sent now.
    void record(const QString& userId, const QString& kind, const QString& msgId);
    // Up to `count` notices of the kind, newest first, sent at or before `beforeMillis` (all
    // when it is empty), their pictures on `mediaBase`.
    QVariantList page(const QString& userId, const QString& kind, const QString& beforeMillis, int count,
                      const QString& mediaBase) const;
    // Drops the notice (any user, any kind); false when there is none with that id.
    bool forget(const QString& msgId);

    // The listed form of a notice of `kind` from sample content number `n`.
    static QVariantMap item(const QString& kind, const QString& msgId, qint64 sendTime, int n,
                            const QString& mediaBase);

private:
    struct Notice {
        QString userId;
        QString kind;
        QString msgId;
        qint64 sendTime;
        int n;
    };

    mutable std::mutex mutex_;
    QList<Notice> notices_;  // oldest first
};
