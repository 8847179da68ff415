/*
 * Handles the two commands that turn an uploaded clip and cover into a published video or into the
 * answer to a question. Both handlers run uploadRefusal first, then check their own fields, then
 * store the result, and call ActionNotices last. Refusals travel as text, with "" meaning that
 * nothing is wrong. As uploadRefusal has already turned away a request without a user, the
 * handlers dereference userOf without another check.
 */
#include "tools/devserver/VideoUploadCommands.h"

#include "tools/devserver/ActionNotices.h"
#include "tools/devserver/Base64Text.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/NoticeCommands.h"
#include "tools/devserver/SampleQuestions.h"
#include "tools/devserver/ServerTime.h"
#include "tools/devserver/StateStore.h"

#include <QDateTime>

namespace {
const QString noObject = QStringLiteral("视频或封面不存在");
constexpr int longestClipSeconds = 300;
const QString alreadyPublished = QStringLiteral("该视频已发布");

QString mediaKey(DevServer& server, const QString& address)
{
    return server.mediaKeyOf(address);
}

// Why the common fields do not do; "" when they do.
QString commonProblem(DevServer& server, const QVariantMap& in)
{
    bool whole = false;
    // A missing value or text such as "12.5" leaves `whole` false and is refused. 0 and 300
    // seconds pass, 301 does not.
    const int seconds = in.value("duration_second").toString().toInt(&whole);
    // No clip is longer than the recorder's longest mode.
    if (!whole || seconds < 0 || seconds > longestClipSeconds || in.value("video_uri").toString().isEmpty()
        || in.value("cover_uri").toString().isEmpty())
        return DevServer::badParameters;
    // An address that is present but yields no media key is reported as a missing object, while an
    // absent address was already refused above as a bad parameter.
    if (mediaKey(server, in.value("video_uri").toString()).isEmpty()
        || mediaKey(server, in.value("cover_uri").toString()).isEmpty())
        return noObject;
    return {};
}

// Why an upload command is refused before its own fields are read; "" when it is not. The clip
// and the cover must be objects the same user put in the store, with a video and a picture
// token.
QString uploadRefusal(DevServer& server, const QVariantMap& envelope)
{
    const auto user = server.userOf(envelope);
    if (!user)
        return DevServer::notSignedIn;
    const QVariantMap in = DevServer::infoOf(envelope);
    // The common fields are checked before ownership, so the addresses used below are known to be
    // non-empty and to have a media key.
    if (const QString problem = commonProblem(server, in); !problem.isEmpty())
        return problem;
    const QString userId = user->value("user_id").toString();
    if (!server.isUploadOf(mediaKey(server, in.value("video_uri").toString()), userId, QStringLiteral("video"))
        || !server.isUploadOf(mediaKey(server, in.value("cover_uri").toString()), userId, QStringLiteral("image")))
        return noObject;
    // One uploaded clip makes one video: sending the same command again publishes nothing more.
    if (server.state()
            .value("SELECT 1 FROM published WHERE json_extract(fields, '$.video_uri') = ?", {in.value("video_uri")})
            .isValid()
        || server.state().value("SELECT 1 FROM questions WHERE answer_uri = ?", {in.value("video_uri")}).isValid())
        return alreadyPublished;
    // Reached only when the clip is in neither table. Asking both means that a clip published as a
    // video cannot also serve as an answer, nor the other way round.
    return {};
}

QVariantMap newVideo(const QVariantMap& user, const QVariantMap& in)
{
    // The uploader is stored under both the upload_user_ and the user_ names. The "uploadvideo"
    // handler has already refused a note that does not decode, so the empty fallback is not
    // reached from there.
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
            return DevServer::fail(refusal);
        const auto user = server.userOf(env);
        const QVariantMap in = DevServer::infoOf(env);
        const QVariant activity = in.value("activity_id");
        // contains tells a missing note from an empty one, which would read alike through value.
        // The topic is optional, but when present it must be a string: a JSON number is refused
        // and not converted.
        if (!in.contains("video_note") || !Base64Text::decoded(in.value("video_note").toString())
            || !server.namesPeople(in, "invite_user") || !server.namesPeople(in, "notify_user")
            || (in.contains("activity_id") && activity.typeId() != QMetaType::QString))
            return DevServer::fail(DevServer::badParameters);
        // A video goes only to a topic that exists.
        if (in.contains("activity_id") && !server.data().catalogue().hasTopic(in.value("activity_id").toString()))
            return DevServer::fail(QStringLiteral("专题不存在"));
        // The video is stored before the notices go out because they and the answer need its new
        // id.
        const QString id = server.data().catalogue().addUploadedVideo(newVideo(*user, in));
        ActionNotices::published(server, user->value("user_id").toString(), id, in.value("notify_user").toStringList(),
                                 in.value("invite_user").toStringList(), in.value("activity_id").toString());
        return DevServer::ok(QVariantMap{{"video_id", id}});
    });

    server.route("uploadanswervideo", [&server](const QVariantMap& env) {
        if (const QString refusal = uploadRefusal(server, env); !refusal.isEmpty())
            return DevServer::fail(refusal);
        const QVariantMap in = DevServer::infoOf(env);
        const QString questionId = in.value("question_id").toString();
        // The envelope's time has to be present, but its value is not used in this handler.
        if (questionId.isEmpty() || env.value("base").toMap().value("time").toString().isEmpty())
            return DevServer::fail(DevServer::badParameters);
        const QString star = server.userOf(env)->value("user_id").toString();
        // The question store makes the decision and gives its reason as text. The catalogue and
        // the notices are touched only after it accepts, so a refused answer leaves both as they
        // were.
        if (const QString refusal = server.questions().answer(star, questionId, in.value("video_uri").toString(),
                                                              in.value("cover_uri").toString());
            !refusal.isEmpty())
            return DevServer::fail(refusal);
        server.data().catalogue().markAnswered(questionId);
        ActionNotices::answered(server, questionId);
        return DevServer::ok(QVariantMap{{"question_id", questionId}});
    });
}
