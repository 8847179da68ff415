#pragma once

#include "core/model/MyQuestionModel.h"
#include "platform/ui/ViewController.h"
#include "recording/DraftModel.h"
#include "recording/PublishRequest.h"

#include <QImage>

class ClipReader;
class PublishForm;
class PublishUpload;
class TopicModel;
class UploadOverlayView;

// "添加描述": the last screen of the recording road. It shows the clip's cover, a description
// with @-mentions and the choice of a topic or a friend to invite, and offers "存草稿箱" and
// "发布". When the recording answers a question the description and choices are hidden and
// "发布" publishes the answer. Publishing uploads cover and clip, shows the progress over the
// whole screen, and opens the finish screen; a failed upload keeps the clip as a failed draft.
// The screen reads the clip, the question and a reopened draft, keeps the drafts, and ties
// together its parts: the views (PublishPageParts), what the user fills in (PublishForm) and
// the upload (PublishUpload).
class PublishViewController : public ViewController {
    Q_OBJECT
public:
    // An answer's upload ended, with its result.
    static inline const QString questionUploadNotification = QStringLiteral("questionUploadResult");

    explicit PublishViewController(const PublishRequest& request, QWidget* parent = nullptr);
    // What the screen was opened with.
    const PublishRequest& request() const { return request_; }
    ~PublishViewController() override;

    bool isAnswerMode() const { return question_.comefromQuestion; }
    // The question answered, as an answer's draft keeps it.
    const DraftModel& answer() const { return answer_; }
    QImage cover() const;
    QString activityId() const;
    QStringList invitedUsers() const;
    QStringList mentionedUsers() const;
    int videoSeconds() const { return videoSeconds_; }
    QString descriptionText() const;
    UploadOverlayView* overlay() const;
    PublishForm* form() const { return form_; }
    PublishUpload* upload() const { return upload_; }
    // The topic chooser's answer, as the form takes it.
    void topicChosen(const TopicModel& topic, bool invitesNext);

    // Keeps the clip among the drafts; the toast that says so is the caller's to show.
    QString storeDraft();
    // A published clip leaves the drafts box when it was kept there.
    void dropKeptDraft();

    // The photo album's folder; a path that cannot be made a folder refuses the write.
    static QString albumFolder();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void readDefaultCover();
    void writeToAlbum();
    void readQuestion();
    void readReopenedDraft();
    void enterAnswerMode();
    void goBack();

    void saveTapped();
    void saveDraft();
    void publishTapped();
    QString publishPath() const;

    PublishRequest request_;
    bool isWrite_ = false;
    MyQuestionModel question_;
    DraftModel answer_;
    int videoSeconds_ = 0;
    PublishForm* form_;
    PublishUpload* upload_;

    QWidget* bottomView_ = nullptr;
    ClipReader* coverReader_ = nullptr;
};
