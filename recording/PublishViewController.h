#pragma once

#include "core/model/DraftModel.h"
#include "core/model/MyQuestionModel.h"
#include "platform/ui/ViewController.h"
#include "playback/FriendPickerViewControllerDelegate.h"
#include "recording/ChooseTopicViewControllerDelegate.h"
#include "recording/PublishRequest.h"
#include "recording/VideoUploader.h"

#include <QImage>
#include <QPointer>

class ClipReader;
class QLabel;
class QPushButton;
class TextView;
class UploadOverlayView;

// "添加描述": the last screen of the recording road. It shows the clip's cover, a description
// with @-mentions and the choice of a topic or a friend to invite, and offers "存草稿箱" and
// "发布". When the recording answers a question the description and choices are hidden and
// "发布" publishes the answer. Publishing uploads cover and clip, shows the progress over the
// whole screen, and opens the finish screen; a failed upload keeps the clip as a failed draft.
class PublishViewController : public ViewController,
                              public FriendPickerViewControllerDelegate,
                              public ChooseTopicViewControllerDelegate {
    Q_OBJECT
public:
    explicit PublishViewController(const PublishRequest& request, QWidget* parent = nullptr);
    // What the screen was opened with.
    const PublishRequest& request() const { return request_; }
    ~PublishViewController() override;

    bool isAnswerMode() const { return question_.comefromQuestion; }
    QImage cover() const { return cover_; }
    QString activityId() const { return activityId_; }
    QStringList invitedUsers() const { return invited_; }
    QStringList mentionedUsers() const { return mentioned_; }
    int videoSeconds() const { return videoSeconds_; }
    QString descriptionText() const;
    UploadOverlayView* overlay() const { return overlay_; }

    // FriendPickerViewControllerDelegate
    void friendsChosen(const QList<std::shared_ptr<UserInfoModel>>& friends) override;
    // ChooseTopicViewControllerDelegate
    void cancelActivity() override;
    void topicChosen(const TopicModel& topic, bool invitesNext) override;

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
    void setCover(const QImage& image);

    bool allowsDescriptionChange(const QString& replacement);
    void descriptionChanged();
    void mentionTapped();
    void choiceTapped();
    void friendInvited(const QVariantMap& user);
    void coverTapped();
    void goBack();
    void observeInvitation();

    void saveTapped();
    void saveDraft();
    QString storeDraft();
    void publishTapped();
    void publish();
    void uploadCommonVideo();
    void uploadAnswerVideo();
    void startUpload(const UploadParameters& parameters);
    void uploadFinished(const UploadOutcome& outcome);
    void publishSucceeded(const UploadOutcome& outcome);
    void publishFailed(const QString& message);
    void dropDraft();
    QString publishPath() const;

    PublishRequest request_;
    QString activityId_;
    QString activityName_;
    bool isWrite_ = false;
    bool uploadFailure_ = false;
    MyQuestionModel question_;
    DraftModel answer_;
    int videoSeconds_ = 0;
    QString pathFile_;
    QStringList invited_;
    QStringList mentioned_;
    QImage cover_;
    bool hasFrame_ = false;

    QWidget* topView_ = nullptr;
    QWidget* bottomView_ = nullptr;
    QLabel* cutImage_ = nullptr;
    TextView* textView_ = nullptr;
    QLabel* placeHold_ = nullptr;
    QLabel* counter_ = nullptr;
    UploadOverlayView* overlay_ = nullptr;
    ClipReader* coverReader_ = nullptr;
};
