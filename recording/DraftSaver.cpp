/*
 * Turns a finished clip into a stored draft. save refuses duplicates and clips without a frame,
 * has recordOf build the record, and appends it through DraftStore; only once that is written does
 * it copy the clip, remove the question file and post the notification. A failed append therefore
 * leaves the question file in place.
 */
#include "recording/DraftSaver.h"

#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/shell/ShellNotifications.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "recording/ClipLocation.h"
#include "recording/DraftStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {
DraftModel recordOf(const DraftSaver::Clip& clip, const QDateTime& now)
{
    const MyQuestionModel& question = clip.question;
    DraftModel draft;
    draft.dateStr = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    draft.videoDescribe = clip.description;
    draft.imgDate = QVariant(DraftSaver::coverBytes(clip.cover));
    draft.fileURL = clip.videoUrl;
    draft.fileName = ClipLocation(clip.videoUrl).fileName();
    // An answer's life counts from its question's time, not from now: saved 5 hours after the
    // question, it is already 5 hours old.
    draft.setRecordDateTime(DraftModel::recordDateFor(question.comefromQuestion, question.question_time, now));
    draft.failedUpload = QVariant(clip.uploadFailed);
    draft.activeId = clip.activityId;
    draft.inviteUsers = QVariant(clip.inviteUsers);
    draft.noticeUsers = QVariant(clip.noticeUsers);
    draft.fromQuestion = QVariant(question.comefromQuestion);
    draft.takeQuestion(question);
    draft.videoId = question.video_id.text();
    // Kept as the question list has always stored it: YES for a public question.
    draft.question_private = QVariant(question.isPublic());
    // A user type of 11 sets the flag, 10 does not. DraftModel::isExpired then allows 47 hours
    // instead of 48.
    draft.isVIP = QVariant(question.user_type.integerValue() > 10);
    return draft;
}

void copyToDraftFolder(const ClipLocation& clip)
{
    // QFile::copy does not create folders, so the target folder has to exist first.
    QDir().mkpath(AppFilePaths::draftVideos());
    // A copy that is there already stays as it is.
    QFile::copy(clip.savePath(), clip.draftCopyPath());
}
}

QByteArray DraftSaver::jpegBytes(const QImage& cover)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (cover.isNull() || !cover.save(&buffer, "JPG", 70))
        return {};
    return bytes;
}

QByteArray DraftSaver::coverBytes(const QImage& cover)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!cover.isNull() && cover.save(&buffer, "PNG"))
        return bytes;
    // jpegBytes starts with a buffer of its own, so bytes left by a failed PNG attempt cannot get
    // into the result.
    return jpegBytes(cover);
}

DraftSaver::Result DraftSaver::save(const Clip& clip)
{
    const ClipLocation location(clip.videoUrl);
    // Checked before the cover, so a clip already in the box reports AlreadyThere even when it has
    // no frame. append repeats the check on the list it is about to extend.
    for (const DraftModel& kept : DraftStore::read())
        if (kept.fileName.text() == location.fileName())
            return Result::AlreadyThere;
    if (!clip.hasFrame)
        return Result::NoCover;
    switch (DraftStore::append(recordOf(clip, Clock::current().now()))) {
    case DraftStore::AppendResult::AlreadyThere:
        return Result::AlreadyThere;
    case DraftStore::AppendResult::NotWritten:
        return Result::NotWritten;
    case DraftStore::AppendResult::Saved:
        break;
    }
    copyToDraftFolder(location);
    // The answer is now kept as a draft, so the question file is no longer needed.
    QFile::remove(AppFilePaths::answeringQuestion());
    NotificationCenter::shared().post(ShellNotifications::draftSaved);
    return Result::Saved;
}
