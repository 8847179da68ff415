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
    static constexpr double shortestRecording = 3;

    explicit RecordingViewController(QWidget* parent = nullptr);
    ~RecordingViewController() override;

    // Not read here: handed on to the clip preview.
    void setComeFromActivityDetail(const QString& value) { comeFromActivityDetail_ = value; }
    QString comeFromActivityDetail() const { return comeFromActivityDetail_; }
    void setActivityID(const QString& id) { activityID_ = id; }
    QString activityID() const { return activityID_; }

    // Parts and state, for tests.
    SegmentRecorder* recorder() const { return recorder_; }
    RecordingTopBar* topBar() const { return topView_; }
    RecordingBottomPanel* bottomPanel() const { return bottomView_; }
    RecordingProgressBar* progressBar() const { return progressBar_; }
    int videoType() const { return vedioType_; }
    double totalVideoDur() const { return totalVideoDur_; }
    bool isMakingVideo() const { return isMakeVedio_; }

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
    void creatLongPressTap();
    void removeGesture();
    void pressGes(LongPressRecognizer::State state);
    void makeVedioBtn();
    void startSequence();
    void stopSequence();
    void setBtnHidden(bool hidden);
    void stoCurrentIsTimerOver();
    void applyNextRuleReady();
    void applyNextRuleRecording();
    void pressDeleteButton();
    void returnToReady();
    void pressOKButton();
    void mergeFailed();
    void pushClipPreview(const QString& clipUrl);
    void uploadLocalFileAction();
    void pressSwitchButton();
    void pressFlashButton();
    void switchTorchOff();
    void resignActive();
    void backBtnClick();
    void dismissRoad();

    QString comeFromActivityDetail_;
    QString activityID_;
    int vedioType_ = 1;
    SegmentRecorder* recorder_ = nullptr;
    RecordingTopBar* topView_ = nullptr;
    QWidget* midleView_ = nullptr;
    RecordingBottomPanel* bottomView_ = nullptr;
    RecordingProgressBar* progressBar_ = nullptr;
    double totalVideoDur_ = 0;
    bool isMakeVedio_ = false;
    bool islongTap_ = false;
    bool didRecordFinish_ = false;
    bool didClickFinish_ = false;
    bool initalized_ = false;
    bool observingClose_ = false;
    int previewSide_ = 0;
};
