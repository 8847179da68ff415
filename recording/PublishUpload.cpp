/*
 * Takes a clip from the publish page to the server and deals with the answer. A publish branches
 * into a described video or an answer, each filling its own parameters, and both meet again in one
 * upload step that adds cover, clip and length and shows the progress. The outcome then either
 * clears away the clip and its draft or keeps the clip as a failed draft. The overlay must be
 * built before the first publish, since the upload step uses it unchecked. The failed flag
 * outlives the upload because a later save reads it.
 */
#include "recording/PublishUpload.h"

#include "core/session/AppFilePaths.h"
#include "core/session/TextDigests.h"
#include "core/shell/ShellNotifications.h"
#include "core/ui/Toast.h"
#include "helpers/SharedHelpers.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "recording/ClipCleanup.h"
#include "recording/DraftSaver.h"
#include "recording/PublishFinishedViewController.h"
#include "recording/PublishForm.h"
#include "recording/PublishViewController.h"
#include "recording/RecordingViewController.h"
#include "recording/UploadOverlayView.h"
#include "recording/VideoUploader.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString failureCloseMessage = QStringLiteral("确定");

// The uploader's failure alert closes by itself a second after it shows, unless the user closed it.
// `closed` runs when it goes, either way. The closing belongs to the alert, not to the screen: a
// failed answer closes the recording flow at once.
void showSelfClosingAlert(const QString& message, std::function<void()> closed)
{
    AlertCenter& alerts = AlertCenter::shared();
    alerts.showNow({QString(), message, {failureCloseMessage}, 0, [closed](int) { closed(); }});
    // The alert is looked up again by its empty title and its text, as the list may have changed
    // within the second. If the user has closed it, nothing matches and nothing is pressed.
    Dispatch::after(1000, &alerts, [message]() {
        const QList<AlertSpec> shown = AlertCenter::shared().visible();
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i].title.isEmpty() && shown[i].message == message)
                return void(AlertCenter::shared().press(0, i));
    });
}

// Tells the Q&A screens how the answer went; "uploadResult" false means published.
void postAnswerResult(const DraftModel& answer, bool failed)
{
    QVariantMap result{{"uploadResult", failed},
                       {"upLoadTime",
                        Clock::current()
                            .now()
                            .toTimeZone(SharedHelpers::serverZone())
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
    // The key is left out when the answer has no row, so a receiver must not count on finding it.
    if (answer.question_indexPath.hasValue() && !answer.question_indexPath.isNull())
        result.insert("question_indexPath", answer.question_indexPath.variant());
    NotificationCenter::shared().post(ShellNotifications::answerUploadResult, result);
}
}

PublishUpload::PublishUpload(PublishViewController* screen, PublishForm* form)
    : QObject(screen), screen_(screen), form_(form)
{
}

void PublishUpload::buildOverlay()
{
    overlay_ = new UploadOverlayView(screen_);
}

void PublishUpload::publish(const QString& path)
{
    // Kept as a member because the upload sends this file and a success deletes it, long after
    // this call has returned.
    pathFile_ = path;
    // A clip that is gone ends the publish here without a word, before any progress shows.
    if (!QFileInfo::exists(pathFile_))
        return;
    if (screen_->isAnswerMode())
        uploadAnswerVideo();
    else
        uploadCommonVideo();
}

void PublishUpload::uploadCommonVideo()
{
    Analytics::shared().event(QStringLiteral("视频录制3发布"));
    const QString note = form_->normaliseDescription();
    // The check is made on the normalised text, which is also what is sent. Stopping here leaves
    // the page free for another try, since the overlay is not up yet.
    if (note.isEmpty())
        return SharedHelpers::showMessage(QStringLiteral("视频描述内容不能为空！"));
    UploadParameters parameters;
    parameters.command = QStringLiteral("uploadvideo");
    parameters.videoNote = TextDigests::base64OfText(note);
    parameters.activityId = form_->activityId();
    parameters.inviteUsers = form_->invitedUsers();
    parameters.notifyUsers = form_->mentionedUsers();
    startUpload(parameters);
}

void PublishUpload::uploadAnswerVideo()
{
    UploadParameters parameters;
    parameters.command = QStringLiteral("uploadanswervideo");
    // An answer is tied to its question by the id alone; no note, topic or users go with it.
    parameters.questionId = screen_->answer().question_id.text();
    startUpload(parameters);
}

void PublishUpload::startUpload(const UploadParameters& common)
{
    UploadParameters parameters = common;
    parameters.imageData = DraftSaver::jpegBytes(form_->cover());
    // A cover that gives no bytes, for instance a null image, stops the upload before the overlay
    // covers the page.
    if (parameters.imageData.isEmpty())
        return Toast::show(QStringLiteral("封面图片处理错误"));
    parameters.videoPath = pathFile_;
    parameters.videoSecond = QString::number(screen_->videoSeconds());
    // The same overlay serves every try, so the fraction left by a failed upload is cleared before
    // it shows.
    overlay_->setFraction(0);
    overlay_->show();
    overlay_->raise();
    VideoUploader::shared().upload(
        parameters, this, [this](const QString&, float fraction) { overlay_->setFraction(fraction); },
        [this](const UploadOutcome& outcome) { uploadFinished(outcome); });
}

void PublishUpload::uploadFinished(const UploadOutcome& outcome)
{
    if (outcome.succeeded())
        publishSucceeded(outcome);
    else
        publishFailed(outcome.message);
}

void PublishUpload::publishSucceeded(const UploadOutcome& outcome)
{
    const bool answer = screen_->isAnswerMode();
    const DraftModel& question = screen_->answer();
    auto* finish = new PublishFinishedViewController;
    finish->setCover(form_->cover());
    finish->setVideoText(answer ? question.question_text.text() : form_->description());
    finish->setIsQuestion(answer);
    // For an answer the finish screen gets the question's id here, not the id of the uploaded
    // video.
    finish->setVideoId(answer ? question.question_id.text() : outcome.videoId());
    finish->setComeFromActivityDetail(screen_->request().comeFromActivityDetail);
    // Cleared so that a success after a failed try does not leave later saves marked as failed.
    failed_ = false;
    QFile::remove(pathFile_);
    // The publish page enters answer mode when it finds a question in this file, so a leftover
    // would turn the next recording into an answer.
    if (answer)
        QFile::remove(AppFilePaths::answeringQuestion());
    screen_->dropKeptDraft();
    ClipCleanup::cleanNativeVideo();
    screen_->navigationController()->pushViewController(finish, true);
    if (answer)
        postAnswerResult(question, false);
}

void PublishUpload::publishFailed(const QString& message)
{
    const bool answer = screen_->isAnswerMode();
    // Kept apart: the road closing below may take the screen with it.
    const DraftModel question = screen_->answer();
    if (answer)
        QFile::remove(AppFilePaths::answeringQuestion());
    overlay_->hide();
    // The save's toast waits for the alert to go, so it never lies over the message.
    auto toast = std::make_shared<QString>();
    // The alert goes up before the draft is saved, so its callback shares the string and reads it
    // only on closing. A save that returned no toast leaves it empty, and nothing more is shown.
    showSelfClosingAlert(message, [toast]() {
        if (!toast->isEmpty())
            Toast::show(*toast);
    });
    // Set before the save below, which reads this flag to mark the draft as failed.
    failed_ = true;
    *toast = screen_->storeDraft();
    // A described video stays on the page with the overlay hidden, so the user can publish again.
    if (!answer)
        return;
    // From the first pop on, the result is told from the local copy of the question, not from the
    // screen's.
    screen_->navigationController()->popToRootViewController(false);
    NotificationCenter::shared().post(RecordingViewController::closeRoadNotification);
    postAnswerResult(question, true);
}
