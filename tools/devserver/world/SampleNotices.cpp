/*
 * Builds sample notices from one table that gives each kind its text and a set of flags for the
 * field groups it carries. message() is the full path: it fills in the text, lets payload() gather
 * the fields, lets envelope() encrypt them, and puts the result beside the text through content().
 * What the caller passes in `about` replaces sample values of the same key. Nothing is kept
 * between calls except the constant table.
 */
#include "tools/devserver/world/SampleNotices.h"

#include "tools/devserver/transport/WireCodec.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/ServerTime.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Single bits, so that a kind can combine them: HasSender | HasVideo | HasPraise is 1 + 2 + 16 =
// 19. payload() tests each bit on its own and adds that group of fields.
enum NoticeFields { HasSender = 1, HasVideo = 2, HasQuestion = 4, HasSystem = 8, HasPraise = 16, HasInvitation = 32 };

struct KindSample {
    QString kind;
    int fields;
    QString text;  // %1: the sender's name
};

// The list is built on the first call and never changes afterwards, so the pointers that
// sampleFor() returns into it stay valid.
const QList<KindSample>& samples()
{
    static const QList<KindSample> all{
        {"pmsgreceivesystem", HasSystem, "系统消息：欢迎来到卢米可"},
        {"pmsgreceiveattention", HasSender, "%1关注了你"},
        {"pmsgreceivecomment", HasSender | HasVideo, "%1评论了你的视频"},
        {"pmsgreceiveatme", HasSender | HasVideo, "%1在视频中@了你"},
        {"pmsgreceivepraisevideo", HasSender | HasVideo | HasPraise, "%1赞了你的视频"},
        {"pmsgreceiveinvitation", HasSender | HasInvitation, "%1邀请你参加话题"},
        {"pmsgreceivegift", HasSender | HasVideo, "%1送了你一份礼物"},
        {"pmsgvipreceivequestion", HasSender | HasQuestion, "%1向你提了一个问题"},
        {"pmsgvipanswervip", HasSender | HasQuestion | HasVideo, "%1回答了你的问题"},
        {"pmsgvipansweruser", HasSender | HasQuestion | HasVideo, "%1回答了你的问题"},
        {"pmsgreceivevideokind", 0, "新的视频频道上线了"},
    };
    return all;
}

// Returns null for a kind that is not in the table, and callers have to check for it: isKind()
// turns it into false, payload() into no field groups, message() into an empty text.
const KindSample* sampleFor(const QString& kind)
{
    for (const KindSample& sample : samples())
        if (sample.kind == kind)
            return &sample;
    return nullptr;
}

// The sample user who causes the recipient's notices: the first one who is someone else.
QVariantMap senderFor(SampleData& data, const QString& recipientId)
{
    // Recipient 10002 gets 10001 as sender and everyone else gets 10002 if that user exists. With
    // neither available the map is empty, and so are the sender's values in the notice.
    for (const QString& id : {QStringLiteral("10002"), QStringLiteral("10001")})
        if (id != recipientId)
            if (const auto user = data.userWhere("user_id", id))
                return *user;
    return {};
}

}

QStringList SampleNotices::kinds()
{
    QStringList all;
    for (const KindSample& sample : samples())
        all.append(sample.kind);
    return all;
}

bool SampleNotices::isKind(const QString& kind)
{
    return sampleFor(kind) != nullptr;
}

QVariantMap SampleNotices::payload(SampleData& data, const QString& kind, const QString& recipientId,
                                   const QString& mediaBase, const QVariantMap& about)
{
    const KindSample* sample = sampleFor(kind);
    // An unknown kind still gives a payload, holding the command, the image base and whatever
    // `about` brings.
    const int fields = sample ? sample->fields : 0;
    const QVariantMap sender = senderFor(data, recipientId);
    QVariantMap notice{{"qiniu_web_image_base", mediaBase}};
    // The sample fields stand for what a notice made here by hand is about: the star's first video
    // and a featured question, at the server's clock, at addresses the server serves.
    const QString sampleTime = ServerTime::now();
    if (fields & HasSender) {
        notice.insert({{"sender_id", sender.value("user_id")},
                       {"sender_name", sender.value("user_name")},
                       {"sender_type", sender.value("user_type")},
                       {"sender_portrait_uri",
                        data.person(sender.value("user_id").toString()).value_or(QVariantMap()).value("portrait_uri")},
                       {"sender_portrait_state", "1"}});
    }
    if (fields & HasVideo) {
        notice.insert({{"video_id", "30001"},
                       {"video_uri", mediaBase + "/run.mp4"},
                       {"video_state", "1"},
                       {"video_cover_uri", mediaBase + "/run.png"},
                       {"video_cover_state", "1"}});
    }
    if (fields & HasQuestion) {
        notice.insert({{"question_id", "40001"},
                       {"question_text", "第一次跑半马，赛前一周应该怎么安排训练和饮食？"},
                       {"question_private", "0"},
                       {"question_time", sampleTime}});
    }
    if (fields & HasSystem)
        notice.insert("systemContent", "欢迎来到卢米可，快去发布你的第一个运动视频吧！");
    if (fields & HasPraise)
        notice.insert("praise_time", sampleTime);
    if (fields & HasInvitation)
        notice.insert("send_invitation_time", sampleTime);
    // This must come after the sample groups, because inserting a map overwrites equal keys. It
    // works key by key: an `about` with only "sender_name" leaves the sample "sender_id" in place.
    notice.insert(about);
    QVariantMap result{{"base", QVariantMap{{"command", kind}}}, {"data", notice}};
    // A tapped answer notice opens the question; the id also stands beside "base".
    if (fields & HasQuestion)
        result.insert("question_id", notice.value("question_id"));
    return result;
}

QString SampleNotices::macFor(const QString& recipientId)
{
    return "lumeko-notice-" + recipientId;
}

// The same `mac` is the input to the encryption and is sent in the clear beside "res", so the two
// must not be given different values. The command is also repeated outside the encrypted part.
QString SampleNotices::envelope(const QVariantMap& payload, const QString& mac, const QString& msgId)
{
    const QByteArray plain = QJsonDocument(QJsonObject::fromVariantMap(payload)).toJson(QJsonDocument::Compact);
    const QVariantMap envelope{{"command", payload.value("base").toMap().value("command")},
                               {"mac", mac},
                               {"res", QString::fromLatin1(WireCodec::encrypt(plain, mac))},
                               {"msg_id", msgId}};
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(envelope)).toJson(QJsonDocument::Compact));
}

// Without a value the "extra" key is left out altogether; an empty string would still be written
// as a key with an empty value.
QByteArray SampleNotices::content(const QString& text, const std::optional<QString>& extra)
{
    QJsonObject object{{"content", text}};
    if (extra)
        object.insert("extra", *extra);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

HubMessage SampleNotices::message(SampleData& data, const QString& kind, const QString& recipientId,
                                  const QString& mediaBase, const QString& msgId, const QVariantMap& about)
{
    const KindSample* sample = sampleFor(kind);
    // The visible text has to name the same sender as the payload, so a name in `about` wins here
    // too.
    const QString sender = about.contains("sender_name") ? about.value("sender_name").toString()
                                                         : senderFor(data, recipientId).value("user_name").toString();
    // The table entry is constant and replace() changes a string in place, so it works on a copy.
    // A text without %1, such as the system one, passes through unchanged.
    const QString text = sample ? QString(sample->text).replace("%1", sender) : QString();
    // This kind returns before any payload is made, so `about` and `msgId` have no effect on it.
    if (kind == QLatin1String("pmsgreceivevideokind"))
        return {kind, "KM:UesrTxtMsg", content(text, std::nullopt), {}};
    const QString extra = envelope(payload(data, kind, recipientId, mediaBase, about), macFor(recipientId), msgId);
    return {kind, "KM:TxtMsg", content(text, extra), {}};
}
