/*
 * Keeps the list of pushed notices in memory and builds the listed form of a notice on demand.
 * Only the user, kind, id, time and a sample number are stored; the sender, texts and pictures are
 * derived from that number each time a page is read. The same number thus gives the same content
 * on every read. One mutex guards the list in record, page and forget.
 */
#include "tools/devserver/PushedNoticeLog.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace {
// 2024-12-30 12:00 in UTC+8, and one minute between seeded notices.
constexpr qint64 seedStart = 1735531200000;
constexpr qint64 minute = 60000;

// The offset is fixed, so the text is the same whatever time zone the machine runs in. It ends in
// one decimal; payload appends "00" where a field carries three.
QString eventTime(qint64 millis)
{
    return QDateTime::fromMSecsSinceEpoch(millis, QTimeZone(8 * 3600)).toString("yyyy-MM-dd HH:mm:ss") + ".0";
}

// Thirty senders take turns: n = 34 gives id 10105, name number 5 and type "11". As 30 is a
// multiple of 5, a sender keeps the same type each time around.
QVariantMap sender(int n, const QString& mediaBase)
{
    const QString id = QString::number(10101 + n % 30);
    return {{"sender_id", id},
            {"sender_name", QStringLiteral("骑行达人%1").arg(n % 30 + 1)},
            {"sender_type", n % 5 == 4 ? "11" : "1"},
            {"sender_portrait_uri", mediaBase + "/avatar-" + id + ".png"}};
}

// The sender's fields are the base for every kind, and the kind adds its own. The last branch
// serves mentions and likes alike, so it fills in the time under both names, and it also catches
// an unlisted kind.
QVariantMap payload(const QString& kind, int n, qint64 sendTime, const QString& mediaBase)
{
    QVariantMap data = sender(n, mediaBase);
    const QString time = eventTime(sendTime);
    const QString video = QString::number(30001 + n % 3);
    if (kind == QLatin1String("pmsgreceivecomment")) {
        data.insert({{"comment_id", QString::number(70001 + n)},
                     {"comment_text", QStringLiteral("第%1条评论：动作很标准，学习了！").arg(n + 1)},
                     {"comment_time", time},
                     {"commented_type", n % 2 == 0 ? "2" : "3"},
                     {"comment_user_id", data.value("sender_id")},
                     {"comment_user_name", data.value("sender_name")},
                     {"comment_user_type", data.value("sender_type")},
                     {"comment_user_portrait_uri", data.value("sender_portrait_uri")},
                     {"root_id", video},
                     {"root_cover_uri", mediaBase + "/cover-" + video + ".jpg"}});
    } else if (kind == QLatin1String("pmsgreceiveinvitation")) {
        data.insert({{"send_invitation_time", time + "00"},
                     {"activity_id", "60001"},
                     {"activity_name", QStringLiteral("夏日夜跑")}});
    } else {
        data.insert({{"video_id", video},
                     {"video_cover_uri", mediaBase + "/cover-" + video + ".jpg"},
                     {"send_atme_time", time + "00"},
                     {"praise_time", time + "00"}});
    }
    return data;
}

QString content(const QString& kind, int n, qint64 sendTime, const QString& mediaBase)
{
    // System notices are the bare text in Base64, with no JSON around it, so they never reach
    // payload.
    if (kind == QLatin1String("pmsgreceivesystem"))
        return QStringLiteral("系统消息%1：欢迎来到Lumeko，快去发布你的第一个运动视频吧！")
            .arg(n + 1)
            .toUtf8()
            .toBase64();
    const QJsonObject outer{{"data", QJsonObject::fromVariantMap(payload(kind, n, sendTime, mediaBase))}};
    return QString::fromLatin1(QJsonDocument(outer).toJson(QJsonDocument::Compact).toBase64());
}
}

QVariantMap PushedNoticeLog::item(const QString& kind, const QString& msgId, qint64 sendTime, int n,
                                  const QString& mediaBase)
{
    return {{"msg_id", msgId},
            {"msg_state", "10"},
            {"send_time", QString::number(sendTime)},
            {"get_time", QString::number(sendTime)},
            {"msg_content", content(kind, n, sendTime, mediaBase)}};
}

PushedNoticeLog::PushedNoticeLog()
{
    // The kinds are seeded one after another and the minutes restart with each, so times rise
    // within a kind but not across the whole list. That is enough for page, which looks at one
    // kind at a time. The ids run from 80001 to 80030.
    const QList<QPair<QString, int>> seeds{{"pmsgreceivecomment", 18},
                                           {"pmsgreceivesystem", 3},
                                           {"pmsgreceiveatme", 3},
                                           {"pmsgreceivepraisevideo", 3},
                                           {"pmsgreceiveinvitation", 3}};
    int msgId = 80001;
    for (const auto& [kind, count] : seeds)
        for (int n = 0; n < count; ++n)
            notices_.append({"10001", kind, QString::number(msgId++), seedStart + n * minute, n});
}

void PushedNoticeLog::record(const QString& userId, const QString& kind, const QString& msgId)
{
    std::lock_guard lock(mutex_);
    // The list's current size serves as the sample number; with all 30 seeds present the first
    // sent notice gets 30, which wraps to sender 10101.
    notices_.append({userId, kind, msgId, QDateTime::currentMSecsSinceEpoch(), int(notices_.size())});
}

QVariantList PushedNoticeLog::page(const QString& userId, const QString& kind, const QString& beforeMillis, int count,
                                   const QString& mediaBase) const
{
    // Text that is not a number converts to 0, which is before every notice and gives an empty
    // page.
    const qint64 before = beforeMillis.isEmpty() ? std::numeric_limits<qint64>::max() : beforeMillis.toLongLong();
    std::lock_guard lock(mutex_);
    QVariantList items;
    // Walking backwards yields the newest first and stops as soon as the page is full. The time
    // limit is inclusive, so a notice sent at exactly that millisecond is returned again.
    for (auto it = notices_.crbegin(); it != notices_.crend() && items.size() < count; ++it)
        if (it->userId == userId && it->kind == kind && it->sendTime <= before)
            items.append(item(kind, it->msgId, it->sendTime, it->n, mediaBase));
    return items;
}

bool PushedNoticeLog::forget(const QString& msgId)
{
    std::lock_guard lock(mutex_);
    return notices_.removeIf([&](const Notice& notice) { return notice.msgId == msgId; }) > 0;
}
