#pragma once

#include "platform/ui/LongPressRecognizer.h"
#include "platform/ui/ViewController.h"
#include "recording/SegmentRecorderDelegate.h"

#include <QPointer>

class RecordingBottomPanel;
class RecordingProgressBar;
class RecordingTopBar;
class SegmentRecorder;

// The screen where a video is made: pick a mode (15 s held down, 60 s or 5 min tapped), record
// segments, watch them on the progress bar, delete the last one in two taps, switch camera and
// torch, or take a clip from the album instead. The next button merges the segments into one
// square clip and opens the clip preview. It closes itself when the publishing road ends, and
// then tidies the clip files.
class RecordingViewController : public ViewController, public SegmentRecorderDelegate {
    Q_OBJECT
public:
    // Closes the recording road (posted by the publish screen).
    static inline const QString closeRoadNotification = QStringLiteral("MakeVideoPop");

    static constexpr double shortestRecording = 3;

    explicit RecordingViewController(QWidget* parent = nullptr);
    ~RecordingViewController() override;

    // Not read here: handed on to the clip preview.
    void setComeFromActivityDetail(bool value) { comeFromActivityDetail_ = value; }
    bool comeFromActivityDetail() const { return comeFromActivityDetail_; }
    void setActivityId(const QString& id) { activityId_ = id; }
    QString activityId() const { return activityId_; }

    // Parts and state, for tests.
    SegmentRecorder* recorder() const { return recorder_; }
    RecordingTopBar* topBar() const { return topBar_; }
    RecordingBottomPanel* bottomPanel() const { return bottomPanel_; }
    RecordingProgressBar* progressBar() const { return progressBar_; }
    int videoType() const { return videoType_; }
    double totalDuration() const { return totalDuration_; }
    bool isRecording() const { return isRecording_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void recordingStarted(SegmentRecorder* recorder, const QUrl& fileUrl) override;
    void recordingProgress(SegmentRecorder* recorder, const QUrl& fileUrl, double duration,
                           double finishedTotal) override;
    void recordingFinished(SegmentRecorder* recorder, const QUrl& fileUrl, double duration, double total,
                           const QString& error) override;
    void segmentRemoved(SegmentRecorder* recorder, const QUrl& fileUrl, double total, const QString& error) override;
    void mergeFinished(SegmentRecorder* recorder, const QUrl& fileUrl) override;

private:
    void observeNotifications();
    void buildControls();
    void setUpCamera();
    void modeTapped(int tag);
    void moveMinimumMark();
    void attachLongPress();
    void detachLongPress();
    void recordButtonHeld(LongPressRecognizer::State state);
    void recordButtonTapped();
    void startSequence();
    void stopSequence();
    void setRecordingControlsHidden(bool hidden);
    void limitReached();
    void applyNextRuleReady();
    void applyNextRuleRecording();
    void deleteButtonTapped();
    void returnToReady();
    void nextButtonTapped();
    void mergeFailed();
    void pushClipPreview(const QString& clipUrl);
    void albumButtonTapped();
    void switchButtonTapped();
    void flashButtonTapped();
    void switchTorchOff();
    void resignActive();
    void closeButtonTapped();
    void dismissRoad();

    bool comeFromActivityDetail_ = false;
    QString activityId_;
    int videoType_ = 1;
    SegmentRecorder* recorder_ = nullptr;
    RecordingTopBar* topBar_ = nullptr;
    QWidget* middleView_ = nullptr;
    RecordingBottomPanel* bottomPanel_ = nullptr;
    RecordingProgressBar* progressBar_ = nullptr;
    double totalDuration_ = 0;
    bool isRecording_ = false;
    bool holdsToRecord_ = false;
    bool lastSegmentFinished_ = false;
    bool mergeWhenFinished_ = false;
    bool cameraSetUp_ = false;
    bool observingClose_ = false;
    int previewSide_ = 0;
};
