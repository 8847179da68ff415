#include "tools/devserver/routes/VideoUploadCommands.h"
#include "tools/devserver/routes/CommandReply.h"

#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/Base64Text.h"
#include "tools/devserver/routes/MediaProbe.h"
#include "tools/devserver/routes/NoticeCommands.h"
#include "tools/devserver/world/ActionNotices.h"
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/world/ServerTime.h"
#include "tools/devserver/world/StateStore.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {
const QString noObject = QStringLiteral("视频或封面不存在");
const QString alreadyPublished = QStringLiteral("该视频已发布");
const QString coverInUse = QStringLiteral("该封面已被使用");
const QString notAPicture = QStringLiteral("封面不是图片");
const QString notAVideo = QStringLiteral("视频文件无效");
const QString wrongLength = QStringLiteral("视频时长与文件不符");

QString mediaKey(DevServer& server, const QString& address)
{
    return server.mediaKeyOf(address);
}

// Whether the stored object is a picture: a data file of an older server may hold anything under
// a picture token.
bool isPicture(DevServer& server, const QString& key)
{
    const auto object = server.openUpload(key);
    return object && !MediaProbe::pictureType(*object).isEmpty();
}

// Why the stored clip does not match the length the command declares; "" when it does. The app
// declares whole seconds, so a clip within a second of them is the one declared.
QString lengthRefusal(DevServer& server, const QString& key, const QVariant& declared)
{
    const auto object = server.openUpload(key);
    const auto seconds = object ? MediaProbe::videoSeconds(*object) : std::nullopt;
    if (!seconds)
        return notAVideo;
    return std::abs(*seconds - declared.toString().toDouble()) <= 1.0 ? QString() : wrongLength;
}

// Whether the user's videos and answers already name the object: one clip makes one video, and
// one cover stands for one video, whatever address (http or https, with or without a query) the
// object is named by.
bool alreadyNamed(DevServer& server, const QString& userId, const QString& key)
{
    const auto rows = server.state().rows(
        "SELECT json_extract(fields, '$.video_uri'), json_extract(fields, '$.cover_uri') FROM published WHERE "
        "user_id = ? UNION ALL SELECT answer_uri, cover_uri FROM questions WHERE star = ? AND answer_uri IS NOT NULL",
        {userId, userId});
    return std::any_of(rows.cbegin(), rows.cend(), [&](const QVariantList& row) {
        return std::any_of(row.cbegin(), row.cend(),
                           [&](const QVariant& address) { return mediaKey(server, address.toString()) == key; });
    });
}

// Why an upload command is refused after its fields passed the door; "" when it is not. The
// clip and the cover must be objects the same user put in the store, with a video and a picture
// token, the cover a picture, the clip a video of the declared length, and neither named by a
// video of theirs before.
QString uploadRefusal(DevServer& server, const QVariantMap& envelope)
{
    const auto user = server.userOf(envelope);
    if (!user)
        return CommandReply::notSignedIn;
    const QVariantMap in = DevServer::infoOf(envelope);
    const QString clip = mediaKey(server, in.value("video_uri").toString());
    const QString cover = mediaKey(server, in.value("cover_uri").toString());
    const QString userId = user->value("user_id").toString();
    if (clip.isEmpty() || cover.isEmpty() || !server.isUploadOf(clip, userId, QStringLiteral("video"))
        || !server.isUploadOf(cover, userId, QStringLiteral("image")))
        return noObject;
    if (!isPicture(server, cover))
        return notAPicture;
    if (const QString refusal = lengthRefusal(server, clip, in.value("duration_second")); !refusal.isEmpty())
        return refusal;
    if (alreadyNamed(server, userId, clip))
        return alreadyPublished;
    if (alreadyNamed(server, userId, cover))
        return coverInUse;
    return {};
}

QVariantMap newVideo(const QVariantMap& user, const QVariantMap& in)
{
    return {{"video_note", Base64Text::decoded(in.value("video_note").toString()).value_or(QString())},
            {"upload_time", ServerTime::now()},
            {"upload_user_id", user.value("user_id")},
            {"upload_user_name", user.value("user_name")},
            {"upload_user_type", user.value("user_type")},
            {"user_id", user.value("user_id")},
            {"user_name", user.value("user_name")},
            {"user_type", user.value("user_type")},
            {"video_uri", in.value("video_uri")},
            {"cover_uri", in.value("cover_uri")},
            {"duration_second", in.value("duration_second")},
            {"activity_id", in.value("activity_id")},
            {"gift_count", "0"},
            {"shared_tag_text", ""}};
}
}

void VideoUploadCommands::install(DevServer& server)
{
    server.route("uploadvideo", [&server](const QVariantMap& env) {
        if (const QString refusal = uploadRefusal(server, env); !refusal.isEmpty())
            return CommandReply::fail(refusal);
        const auto user = server.userOf(env);
        const QVariantMap in = DevServer::infoOf(env);
        if (!server.namesPeople(in, "invite_user") || !server.namesPeople(in, "notify_user"))
            return CommandReply::fail(CommandReply::badParameters);
        // A video goes only to a topic that exists.
        if (in.contains("activity_id") && !server.data().catalogue().hasTopic(in.value("activity_id").toString()))
            return CommandReply::fail(QStringLiteral("专题不存在"));
        const QString id = server.data().catalogue().addUploadedVideo(newVideo(*user, in));
        ActionNotices::published(server, user->value("user_id").toString(), id, in.value("notify_user").toStringList(),
                                 in.value("invite_user").toStringList(), in.value("activity_id").toString());
        return CommandReply::ok(QVariantMap{{"video_id", id}});
    });

    server.route("uploadanswervideo", [&server](const QVariantMap& env) {
        if (const QString refusal = uploadRefusal(server, env); !refusal.isEmpty())
            return CommandReply::fail(refusal);
        const QVariantMap in = DevServer::infoOf(env);
        const QString questionId = in.value("question_id").toString();
        if (env.value("base").toMap().value("time").toString().isEmpty())
            return CommandReply::fail(CommandReply::badParameters);
        const QString star = server.userOf(env)->value("user_id").toString();
        if (const QString refusal = server.questions().answer(star, questionId, in.value("video_uri").toString(),
                                                              in.value("cover_uri").toString());
            !refusal.isEmpty())
            return CommandReply::fail(refusal);
        server.data().catalogue().markAnswered(questionId);
        ActionNotices::answered(server, questionId);
        return CommandReply::ok(QVariantMap{{"question_id", questionId}});
    });
}
