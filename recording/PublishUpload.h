#pragma once

#include <QObject>
#include <QString>

class PublishForm;
class PublishViewController;
class UploadOverlayView;
struct UploadOutcome;
struct UploadParameters;

// Publishing the clip: its cover and the clip go to the store and the video is registered with
// the app server, as a described video (with its topic, invitee and mentions) or as the answer
// to the question, while the progress covers the whole screen. Success opens the finish screen
// and lets the draft go; a failure keeps the clip as a failed draft and an answer's road closes.
// The Q&A screens hear how an answer went.
class PublishUpload : public QObject {
    Q_OBJECT
public:
    PublishUpload(PublishViewController* screen, PublishForm* form);

    // Makes the progress view over the screen, hidden until an upload starts.
    void buildOverlay();
    UploadOverlayView* overlay() const { return overlay_; }
    // The last upload failed; a draft kept now is marked so.
    bool failed() const { return failed_; }
    // Publishes the clip kept at `path`.
    void publish(const QString& path);

private:
    void uploadCommonVideo();
    void uploadAnswerVideo();
    void startUpload(const UploadParameters& parameters);
    void uploadFinished(const UploadOutcome& outcome);
    void publishSucceeded(const UploadOutcome& outcome);
    void publishFailed(const QString& message);

    PublishViewController* screen_;
    PublishForm* form_;
    UploadOverlayView* overlay_ = nullptr;
    QString pathFile_;
    bool failed_ = false;
};
