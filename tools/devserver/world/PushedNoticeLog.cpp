/*
 * Keeps pushed notices as rows and builds their listed form anew on each read. A row holds an id,
 * a time, a sample number n and, for notices recorded later, a JSON payload; page() turns each row
 * into an item through item() and content(), which use the payload or else make sample content
 * from n. Whether a notice is read is not stored in its row: one time mark per user and kind, set
 * by markRead(), decides it when the page is listed. The seeded rows and seededComment() share the
 * same n, so a notice and the comment it names agree.
 */
#include "tools/devserver/world/PushedNoticeLog.h"
#include "platform/foundation/Clock.h"
#include "tools/devserver/world/SampleFeedContent.h"

#include "tools/devserver/world/ServerTime.h"
#include "tools/devserver/world/StateStore.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
// 2024-12-30 12:00 in UTC+8, and one minute between seeded notices.
constexpr qint64 seedStart = 1735531200000;
constexpr qint64 minute = 60000;
constexpr int firstSeedId = 80001;
// Notices sent while the server runs take ids from here on.
constexpr qint64 firstSentId = 90000;

// Replaces the "10" that item() writes once a notice lies at or before the read mark.
const QString readState = QStringLiteral("20");

// The time up to which the user read the kind's notices; -1 for none.
qint64 readMark(StateStore& store, const QString& userId, const QString& kind)
{
    // The kind is joined into the JSON path, so it has to be a plain key without dots or quotes.
    // Without a mark the result is -1, which is below the time of any notice, so nothing counts as
    // read.
    const QVariant mark =
        store.value("SELECT json_extract(fields, '$.notices_read.' || ?) FROM users WHERE user_id = ?", {kind, userId});
    return mark.isNull() || !mark.isValid() ? -1 : mark.toLongLong();
}

QString pushedTime(qint64 millis)
{
    return ServerTime::atMillis(millis);
}

// The sender's name and kind are filled from the one table of people as the notice is read.
QVariantMap sender(int n, const QString& mediaBase)
{
    // Sample senders are the 30 ids 10101 to 10130 in turn: n = 29 gives 10130 and n = 30 starts
    // again at 10101.
    const QString id = QString::number(10101 + n % 30);
    return {{"sender_id", id},
            {"sender_name", ""},
            {"sender_type", ""},
            {"sender_portrait_uri", mediaBase + "/avatar-" + id + ".png"}};
}

// The video a seeded mention or like names, and its cover as a server path. The oldest stand
// for a video the detail cannot show: removed (state "-1"), frozen ("6"), deleted by its
// uploader (the detail answers status "-1").
struct SeedVideo {
    const char* id;
    const char* cover;
};
const SeedVideo mentionVideos[] = {{"30007", "/media/cover-30007.png"},
                                   {"30006", "/media/cover-30006.png"},
                                   {"30001", "/media/run.png"}};
const SeedVideo likedVideos[] = {{"30005", "/media/cover-30005.png"},
                                 {"32002", "/catalogue/cover-32002.png"},
                                 {"30002", "/media/track.png"}};

// Sample content follows from the kind and n alone, apart from the time and the media address, so
// the same row lists the same payload on every read.
QVariantMap payload(const QString& kind, int n, qint64 sendTime, const QString& mediaBase)
{
    QVariantMap data = sender(n, mediaBase);
    const QString time = pushedTime(sendTime);
    if (kind == QLatin1String("pmsgreceivecomment")) {
        const QVariantMap comment = PushedNoticeLog::seededComment(n);
        const QString video = comment.value("root_id").toString();
        data.insert(comment);
        // These follow the merge on purpose: seededComment() brings blank comment_user_name and
        // comment_user_type values, and the sender's fields replace them.
        data.insert({{"comment_user_name", data.value("sender_name")},
                     {"comment_user_type", data.value("sender_type")},
                     {"comment_user_portrait_uri", data.value("sender_portrait_uri")},
                     {"root_cover_uri", video == QLatin1String("30002") ? "/media/track.png" : "/media/gym.png"}});
    } else if (kind == QLatin1String("pmsgreceiveinvitation")) {
        data.insert({{"send_invitation_time", time + "00"},
                     {"activity_id", QString::number(SampleFeedContent::firstListedTopic + n)},
                     {"activity_name", SampleFeedContent::listedTopicName(n)}});
    } else {
        // Every kind not handled above ends here, and one that is not a mention takes the liked
        // videos. The index wraps over three entries, so n = 4 picks the second. Both time keys
        // are filled, whichever kind it is.
        const SeedVideo& video = (kind == QLatin1String("pmsgreceiveatme") ? mentionVideos : likedVideos)[n % 3];
        data.insert({{"video_id", video.id},
                     {"video_cover_uri", video.cover},
                     {"send_atme_time", time + "00"},
                     {"praise_time", time + "00"}});
    }
    return data;
}

QString content(const QString& kind, int n, qint64 sendTime, const QString& mediaBase, const QVariantMap& about)
{
    // A system notice is Base64 of plain UTF-8 text rather than of JSON, and it ignores `about`.
    // The number shown starts at 1, so n = 0 reads as message 1.
    if (kind == QLatin1String("pmsgreceivesystem"))
        return QStringLiteral("系统消息%1：欢迎来到卢米可，快去发布你的第一个运动视频吧！")
            .arg(n + 1)
            .toUtf8()
            .toBase64();
    // A notice sent while the server runs keeps the whole payload it was sent with.
    const QVariantMap data = about.isEmpty() ? payload(kind, n, sendTime, mediaBase) : about;
    const QJsonObject outer{{"data", QJsonObject::fromVariantMap(data)}};
    return QString::fromLatin1(QJsonDocument(outer).toJson(QJsonDocument::Compact).toBase64());
}
}

QVariantMap PushedNoticeLog::seededComment(int n)
{
    // Even ones comment on the fan's own video, odd ones answer the fan's comment on the coach's.
    const bool reply = n % 2 == 1;
    // For n = 2 this is comment 202 on video 30002, with the video itself as the commented id. For
    // n = 3 it is comment 203 under video 30004, with comment 199 as the commented id and type
    // "3".
    const QString video = reply ? QStringLiteral("30004") : QStringLiteral("30002");
    const QString writer = sender(n, {}).value("sender_id").toString();
    return {{"comment_id", QString::number(firstSeededComment + n)},
            {"comment_text", QStringLiteral("第%1条评论：动作很标准，学习了！").arg(n + 1)},
            {"comment_time", pushedTime(seedStart + n * minute)},
            {"comment_user_id", writer},
            {"comment_user_name", ""},
            {"comment_user_type", ""},
            {"commented_type", reply ? "3" : "2"},
            {"commented_id", reply ? QString::number(fanComment) : video},
            {"root_id", video},
            {"root_type", "2"}};
}

QVariantMap PushedNoticeLog::item(const QString& kind, const QString& msgId, qint64 sendTime, int n,
                                  const QString& mediaBase, const QVariantMap& about)
{
    // Each item starts out as "10"; page() changes the state afterwards where the read mark covers
    // it.
    return {{"msg_id", msgId},
            {"msg_state", "10"},
            {"send_time", QString::number(sendTime)},
            {"get_time", QString::number(sendTime)},
            {"msg_content", content(kind, n, sendTime, mediaBase, about)}};
}

PushedNoticeLog::PushedNoticeLog(StateStore& store) : store_(store)
{
    // The callback captures this object, so the log must still exist at the same address whenever
    // the store calls it.
    store_.whenNew([this]() { addSeedNotices(); });
}

void PushedNoticeLog::addSeedNotices()
{
    const QList<QPair<QString, int>> seeds{{"pmsgreceivecomment", seededCommentCount},
                                           {"pmsgreceivesystem", 3},
                                           {"pmsgreceiveatme", 3},
                                           {"pmsgreceivepraisevideo", 3},
                                           {"pmsgreceiveinvitation", 3}};
    // The id runs on across kinds while n starts again at 0 for each: comments take 80001 to
    // 80018, system notices 80019 to 80021, and the last invitation is 80030. Reordering the list
    // would move these ids.
    int msgId = firstSeedId;
    store_.transaction([&]() {
        for (const auto& [kind, count] : seeds)
            for (int n = 0; n < count; ++n)
                store_.run("INSERT INTO notices (msg_id, user_id, kind, send_time, n) VALUES (?, '10001', ?, ?, ?)",
                           {QString::number(msgId++), kind, seedStart + n * minute, n});
    });
}

QString PushedNoticeLog::record(const QString& userId, const QString& kind, const QVariantMap& about)
{
    QString msgId;
    store_.transaction([&]() {
        // Ids go on from the highest one ever handed out, kept or deleted since, so none repeats
        // across restarts nor after its user deleted the newest: the app counts each id once.
        const qint64 next = std::max({store_.value("SELECT MAX(CAST(msg_id AS INTEGER)) FROM notices").toLongLong(),
                                      store_.value("SELECT last FROM notice_ids").toLongLong(), firstSentId})
            + 1;
        // The counter keeps the highest id after its row is deleted. With only seeds present the
        // first id is 90001; if that notice is then deleted, the next is still 90002. The update
        // needs an existing row in notice_ids, as it adds none.
        store_.run("UPDATE notice_ids SET last = ?", {next});
        msgId = QString::number(next);
        // This n merely picks sample content and is no key, so it may repeat after deletions. With
        // the 30 seeds in place the first notice sent gets n = 30.
        const int n = store_.value("SELECT COUNT(*) FROM notices").toInt();
        store_.run("INSERT INTO notices (msg_id, user_id, kind, send_time, n, payload) VALUES (?, ?, ?, ?, ?, ?)",
                   {msgId, userId, kind, Clock::current().now().toMSecsSinceEpoch(), n,
                    QString::fromUtf8(
                        QJsonDocument(QJsonObject::fromVariantMap(about)).toJson(QJsonDocument::Compact))});
    });
    return msgId;
}

QVariantList PushedNoticeLog::page(const QString& userId, const QString& kind, const QString& beforeMillis, int count,
                                   const QString& mediaBase) const
{
    // Text that is not a number turns into 0, which lies before every notice time and so lists
    // nothing.
    const qint64 before = beforeMillis.isEmpty() ? std::numeric_limits<qint64>::max() : beforeMillis.toLongLong();
    QVariantList items;
    // The bound is inclusive, so asking again with the time of the last listed notice returns that
    // notice once more. The seq column settles the order of notices sent in the same millisecond.
    const auto rows =
        store_.rows("SELECT msg_id, send_time, n, payload FROM notices WHERE user_id = ? AND kind = ? AND "
                    "send_time <= ? ORDER BY send_time DESC, seq DESC LIMIT ?",
                    {userId, kind, before, count});
    // The mark is read once for the whole page, so all its items are judged against the same time.
    const qint64 readUntil = readMark(store_, userId, kind);
    for (const QVariantList& row : rows) {
        QVariantMap listed = item(kind, row[0].toString(), row[1].toLongLong(), row[2].toInt(), mediaBase,
                                  QJsonDocument::fromJson(row[3].toString().toUtf8()).object().toVariantMap());
        if (row[1].toLongLong() <= readUntil)
            listed.insert("msg_state", readState);
        items.append(listed);
    }
    return items;
}

void PushedNoticeLog::markRead(const QString& userId, const QString& kind, qint64 untilMillis)
{
    // The mark is kept with the user: one per kind, the latest time told.
    store_.transaction([&]() {
        // The comparison and the write share one transaction, so the mark that was compared is the
        // one replaced. An equal or earlier time changes nothing, and the return leaves just the
        // lambda.
        if (untilMillis <= readMark(store_, userId, kind))
            return;
        store_.run("UPDATE users SET fields = json_set(fields, '$.notices_read.' || ?, ?) WHERE user_id = ?",
                   {kind, untilMillis, userId});
    });
}

bool PushedNoticeLog::forget(const QString& userId, const QString& msgId)
{
    // The user is part of the condition, so another user's msg_id deletes nothing and gives false.
    // The counter in notice_ids stays as it is, which keeps the freed id from being handed out
    // again.
    return store_.run("DELETE FROM notices WHERE user_id = ? AND msg_id = ?", {userId, msgId}) > 0;
}

bool PushedNoticeLog::owns(const QString& userId, const QString& msgId) const
{
    return store_.value("SELECT 1 FROM notices WHERE user_id = ? AND msg_id = ?", {userId, msgId}).isValid();
}
