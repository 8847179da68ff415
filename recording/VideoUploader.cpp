/*
 * Runs a publish as a chain of callbacks: upload() stores the cover, its reply starts
 * uploadClip(), and that reply starts registerVideo(). The uploader has no fields; the parameters,
 * the cover address and the callbacks travel by value inside the lambdas, so uploads that overlap
 * don't mix. The result callback is called at the step that fails or after the server's answer.
 */
#include "recording/VideoUploader.h"

#include "core/net/PublishCommands.h"
#include "core/session/Session.h"
#include "platform/services/ObjectStoreUploader.h"

namespace {
const QString coverFailed = QStringLiteral("视频上传失败");
const QString uploadFailed = QStringLiteral("上传失败");

QString publicAddress(const QString& base, const QString& key)
{
    return QStringLiteral("http://%1/%2").arg(base, key);
}

SessionModel& sessionRecord()
{
    return Session::shared().sessionModel();
}
}

// Empty for a failed upload, and also when the reply lacks "data" or "video_id", because a missing
// map entry reads as an empty value.
QString UploadOutcome::videoId() const
{
    return serverReply ? serverReply->value("data").toMap().value("video_id").toString() : QString();
}

VideoUploader& VideoUploader::shared()
{
    static VideoUploader uploader;
    return uploader;
}

// A missing entry reads as empty text, so absent and empty fields fail alike.
bool VideoUploader::namesObject(const QVariantMap& storeReply)
{
    return !storeReply.value("key").toString().isEmpty() && !storeReply.value("hash").toString().isEmpty();
}

void VideoUploader::upload(const UploadParameters& parameters, QObject* context, Progress progress, Result result)
{
    const QString coverKey = Session::shared().uploadNameStem() + QStringLiteral("vedioCoverImage");
    ObjectStoreUploader::shared().putData(
        parameters.imageData, coverKey, sessionRecord().qiniu_upload_image_token.text(),
        [this, parameters, context, progress, result](const UploadInfo&, const QString&, const QVariantMap& reply) {
            // The two checks differ in their message: a cover reply without the fields gives
            // coverFailed, one that has them but empty gives uploadFailed.
            if (!reply.contains("hash") || !reply.contains("key"))
                return result({coverFailed, {}, {}});
            if (!namesObject(reply))
                return result({uploadFailed, {}, {}});
            // Built from the key in the store's reply, not from coverKey, so the address names
            // what the store says it holds.
            const QString coverUri =
                publicAddress(sessionRecord().qiniu_web_image_base.text(), reply.value("key").toString());
            uploadClip(parameters, coverUri, context, progress, result);
        },
        {}, context);
}

void VideoUploader::uploadClip(const UploadParameters& parameters, const QString& coverUri, QObject* context,
                               Progress progress, Result result)
{
    const QString clipKey = Session::shared().uploadNameStem() + QStringLiteral("Movie");
    UploadOption option;
    // Progress is attached to the clip alone; the cover was sent with empty options, so the
    // fraction describes one file and does not jump back between the two.
    option.progressHandler = progress;
    ObjectStoreUploader::shared().putFile(
        parameters.videoPath, clipKey, sessionRecord().qiniu_upload_video_token.text(),
        [this, parameters, coverUri, context, result](const UploadInfo&, const QString&, const QVariantMap& reply) {
            if (!namesObject(reply))
                return result({uploadFailed, {}, {}});
            registerVideo(parameters, coverUri, reply, context, result);
        },
        option, context);
}

void VideoUploader::registerVideo(const UploadParameters& parameters, const QString& coverUri,
                                  const QVariantMap& clipReply, QObject* context, Result result)
{
    PublishCommands::VideoFields fields;
    fields.videoUri = publicAddress(sessionRecord().qiniu_web_video_base.text(), clipReply.value("key").toString());
    fields.coverUri = coverUri;
    fields.durationSecond = parameters.videoSecond;
    fields.videoNote = parameters.videoNote;
    fields.activityId = parameters.activityId;
    fields.inviteUsers = parameters.inviteUsers;
    fields.notifyUsers = parameters.notifyUsers;
    // Setting serverReply is what makes succeeded() true; the failure results leave it empty.
    auto accepted = [clipReply, result](const QVariantMap& reply) {
        result({QStringLiteral("上传成功"), clipReply, reply});
    };
    auto refused = [result](const CommandFailure& failure) { result({failure.text, {}, {}}); };
    // An answer also needs its question's id; an ordinary video goes without it.
    if (parameters.isAnswer())
        PublishCommands::uploadAnswerVideo(fields, parameters.questionId, context, accepted, refused);
    else
        PublishCommands::uploadVideo(fields, context, accepted, refused);
}
