/*
 * Runs the recording screen between the user's presses and the recorder's reports. A press starts
 * or stops a segment through startSequence and stopSequence; the recorder answers through the
 * delegate methods, which update the progress bar, the time and the next button. isRecording_ and
 * totalDuration_ decide which presses count, and lastSegmentFinished_ with mergeWhenFinished_
 * holds a merge back until the last segment is complete. A merged or imported clip ends in
 * pushClipPreview. The controls are built at load, but the recorder and the progress bar exist
 * from the first appearance on.
 */
#include "recording/RecordingViewController.h"

#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/shell/ShellNotifications.h"
#include "core/ui/Look.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/StatusBar.h"
#include "recording/AlbumClipImport.h"
#include "recording/ClipCleanup.h"
#include "recording/ClipPreviewViewController.h"
#include "recording/DeleteSegmentButton.h"
#include "recording/RecordingBottomPanel.h"
#include "recording/RecordingModes.h"
#include "recording/RecordingPaths.h"
#include "recording/RecordingProgressBar.h"
#include "recording/RecordingTopBar.h"
#include "recording/SegmentRecorder.h"

#include <QDebug>
#include <QFile>
#include <QLabel>

namespace {
constexpr qint64 minimumPressMs = 300;
constexpr qint64 markMoveMs = 20;
const QString nextGrey = QStringLiteral("1.5vluzhiwanchenghui.svg");
const QString nextBlue = QStringLiteral("1.5vluzhiwanchenglan.svg");

int screenWidth()
{
    return DeviceProfile::screenSize().width();
}
}

RecordingViewController::RecordingViewController(QWidget* parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("recordingScreen"));
    setTitle(QStringLiteral("视频录制"));
}

RecordingViewController::~RecordingViewController()
{
    // The observers' callbacks capture this screen, so they must go before it does; the
    // AppLifecycle connection is cut by Qt itself.
    NotificationCenter::shared().removeObserver(this);
}

// ---- building and appearing

void RecordingViewController::viewDidLoad()
{
    observeNotifications();
    buildControls();
    videoType_ = 1;
    attachLongPress();
    setBackgroundColor(Look::cameraBlack);
}

void RecordingViewController::observeNotifications()
{
    connect(&AppLifecycle::shared(), &AppLifecycle::willResignActive, this, &RecordingViewController::resignActive);
    NotificationCenter& centre = NotificationCenter::shared();
    // mergeFailed touches the HUD, so it is handed to Dispatch::main instead of running directly
    // inside the notification.
    centre.addObserver(this, SegmentRecorder::mergeFailedNotification,
                       [this](const Notification&) { Dispatch::main(this, [this]() { mergeFailed(); }); });
    centre.addObserver(this, RecordingViewController::closeRoadNotification,
                       [this](const Notification&) { dismissRoad(); });
}

void RecordingViewController::buildControls()
{
    const QSize screen = DeviceProfile::screenSize();
    // The preview takes the full width on tall screens; a 320 by 480 screen gets a side of 280,
    // which leaves 40 points more below it.
    previewSide_ = screen.height() >= 568 ? screen.width() : screen.width() - 40;
    topBar_ = new RecordingTopBar(screen.width(), this);
    connect(topBar_->closeButton(), &QPushButton::clicked, this, &RecordingViewController::closeButtonTapped);
    connect(topBar_->switchButton(), &QPushButton::clicked, this, &RecordingViewController::switchButtonTapped);
    connect(topBar_->flashButton(), &QPushButton::clicked, this, &RecordingViewController::flashButtonTapped);
    middleView_ = new QWidget(this);
    middleView_->setObjectName(QStringLiteral("middleView"));
    middleView_->setGeometry(0, RecordingTopBar::height, screen.width(), previewSide_);
    Look::setBackground(middleView_, Look::midGrey);
    bottomPanel_ = new RecordingBottomPanel(screen, previewSide_, this);
    for (PaintedButton* mode : bottomPanel_->modeButtons())
        connect(mode, &QPushButton::clicked, this, [this, mode]() { modeTapped(mode->property("tag").toInt()); });
    connect(bottomPanel_->recordButton(), &QPushButton::clicked, this, &RecordingViewController::recordButtonTapped);
    connect(bottomPanel_->albumButton(), &QPushButton::clicked, this, &RecordingViewController::albumButtonTapped);
    connect(bottomPanel_->deleteButton(), &QPushButton::clicked, this, &RecordingViewController::deleteButtonTapped);
    connect(bottomPanel_->nextButton(), &QPushButton::clicked, this, &RecordingViewController::nextButtonTapped);
    // The view may be on screen already when it loads.
    for (QWidget* part : {static_cast<QWidget*>(topBar_), middleView_, static_cast<QWidget*>(bottomPanel_)})
        part->show();
}

void RecordingViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
    StatusBar::setHidden(true);
    // The screen can appear again, for instance after a pushed preview is popped. The flag keeps
    // the close observers from being added twice, which would run closeButtonTapped twice per
    // notification.
    if (!observingClose_) {
        observingClose_ = true;
        for (const QString& name : {ShellNotifications::roadDone, ShellNotifications::roadDoneFromTopic})
            NotificationCenter::shared().addObserver(this, name, [this](const Notification&) { closeButtonTapped(); });
    }
    if (!cameraSetUp_)
        setUpCamera();
}

// The camera part is set up once, at the first appearance; it lives as long as the screen.
void RecordingViewController::setUpCamera()
{
    auto* previewArea = new QWidget(this);
    previewArea->setObjectName(QStringLiteral("previewArea"));
    previewArea->setGeometry(0, RecordingTopBar::height, screenWidth(), previewSide_);
    recorder_ = new SegmentRecorder(this);
    recorder_->setDelegate(this);
    if (QWidget* preview = recorder_->createPreview(previewArea))
        preview->setGeometry(0, 0, screenWidth(), previewSide_);
    previewArea->show();
    RecordingPaths::createVideoFolderIfNotExist();
    progressBar_ = RecordingProgressBar::getInstance(this);
    progressBar_->move(0, RecordingTopBar::height + previewSide_);
    progressBar_->show();
    cameraSetUp_ = true;
}

void RecordingViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // The flash button's selection is the screen's record that the torch is lit; it is switched
    // off so that it does not stay on under another screen.
    if (topBar_->flashButton()->isSelected())
        switchTorchOff();
    StatusBar::setHidden(false);
}

// ---- modes

void RecordingViewController::modeTapped(int tag)
{
    // The limit and the bar's scale apply to the whole total, so the mode is fixed once anything
    // is recorded, until returnToReady sets the total back to 0.
    if (isRecording_ || totalDuration_ > 0)
        return;
    // Tags start at 100, so 100 gives type 1, 101 type 2 and 102 type 3.
    videoType_ = tag - 99;
    bottomPanel_->selectMode(videoType_);
    if (RecordingModes::holdsToRecord(videoType_))
        attachLongPress();
    else
        detachLongPress();
    moveMinimumMark();
    // Before the first appearance there is no recorder; startSequence sets the limit again, so the
    // choice is not lost.
    if (recorder_)
        recorder_->setLimit(RecordingModes::limit(videoType_));
}

void RecordingViewController::moveMinimumMark()
{
    if (!progressBar_)
        return;
    QWidget* mark = progressBar_->minimumMark();
    const int from = mark->x();
    // On a 375-point screen: 75 for 15 s, 18 for 60 s (18.75 cut) and 3 for 5 min (3.75 cut).
    const int to = int(RecordingModes::minimumMarkX(videoType_, screenWidth()));
    auto* move = new ClockAnimation(markMoveMs, mark);
    move->setUpdate([mark, from, to](qreal progress) { mark->move(from + int((to - from) * progress), 0); });
    move->setDeleteWhenFinished(true);
    move->start();
}

// Switches the record button to hold-to-record. The lookup keeps a second recognizer off the
// button when the 15-second mode is chosen again; two would start each segment twice.
void RecordingViewController::attachLongPress()
{
    holdsToRecord_ = true;
    if (!LongPressRecognizer::on(bottomPanel_->recordButton()))
        LongPressRecognizer::attach(bottomPanel_->recordButton(), minimumPressMs,
                                    [this](LongPressRecognizer::State state) { recordButtonHeld(state); });
}

// With holdsToRecord_ false, recordButtonTapped takes over the button's clicks.
void RecordingViewController::detachLongPress()
{
    holdsToRecord_ = false;
    if (LongPressRecognizer* press = LongPressRecognizer::on(bottomPanel_->recordButton()))
        press->detach();
}

// ---- recording

// Without a camera (refused, or none) a press records nothing, so it changes nothing either:
// the album stays the way to a clip.
void RecordingViewController::recordButtonHeld(LongPressRecognizer::State state)
{
    if (!recorder_ || !recorder_->canRecord())
        return;
    if (state == LongPressRecognizer::State::Began)
        startSequence();
    else
        stopSequence();
}

void RecordingViewController::recordButtonTapped()
{
    // In the hold mode a click may still arrive from the button; the long press handles recording
    // there, so the click is dropped.
    if (holdsToRecord_ || !recorder_ || !recorder_->canRecord())
        return;
    PaintedButton* record = bottomPanel_->recordButton();
    record->setSelected(!record->isSelected());
    bottomPanel_->deleteButton()->show();
    bottomPanel_->setModesHidden(true);
    if (record->isSelected())
        startSequence();
    else
        stopSequence();
}

// Puts the controls into their recording state before the recorder starts, so its reports find
// next and delete already disabled. isRecording_ is set first too, which makes segmentRemoved
// ignore a late report.
void RecordingViewController::startSequence()
{
    bottomPanel_->deleteButton()->show();
    bottomPanel_->recordButton()->setSelected(true);
    bottomPanel_->setModesHidden(true);
    setRecordingControlsHidden(true);
    bottomPanel_->nextButton()->setEnabled(false);
    bottomPanel_->deleteButton()->setButtonStyle(DeleteSegmentButton::Disabled);
    isRecording_ = true;
    lastSegmentFinished_ = false;
    // Gives the first segment the right limit even if no mode was tapped, as viewDidLoad sets the
    // type alone.
    recorder_->setLimit(RecordingModes::limit(videoType_));
    recorder_->startRecording(QUrl::fromLocalFile(RecordingPaths::newSegmentPath()));
}

// Ends the segment at the user's request. Next is judged by totalDuration_, which the progress
// reports keep up to date; recordingFinished does not change it.
void RecordingViewController::stopSequence()
{
    recorder_->stopRecording();
    setRecordingControlsHidden(false);
    applyNextRuleReady();
    bottomPanel_->deleteButton()->setButtonStyle(DeleteSegmentButton::Normal);
    isRecording_ = false;
}

// Hiding takes the top-bar buttons away and the album button out of use; showing brings the
// top-bar buttons and the panel back and unselects the record button. The album button stays
// out of use until every segment is gone.
void RecordingViewController::setRecordingControlsHidden(bool hidden)
{
    topBar_->setButtonsHidden(hidden);
    if (hidden) {
        bottomPanel_->setAlbumEnabled(false);
        return;
    }
    bottomPanel_->show();
    bottomPanel_->recordButton()->setSelected(false);
}

// Ends recording without the user: next turns blue and usable at once, and the record button goes
// out of use until segmentRemoved makes room. The top-bar buttons are not brought back here;
// recordingFinished does that when the segment ends without an error.
void RecordingViewController::limitReached()
{
    recorder_->stopRecording();
    PaintedButton* next = bottomPanel_->nextButton();
    next->setEnabled(true);
    next->setImage(nextBlue);
    bottomPanel_->deleteButton()->setButtonStyle(DeleteSegmentButton::Normal);
    PaintedButton* record = bottomPanel_->recordButton();
    record->setSelected(!record->isSelected());
    record->setEnabled(false);
    isRecording_ = false;
}

// Rule for a stopped recording: below shortestRecording next is hidden, from exactly that length
// on it is blue and enabled.
void RecordingViewController::applyNextRuleReady()
{
    PaintedButton* next = bottomPanel_->nextButton();
    if (totalDuration_ < shortestRecording) {
        next->hide();
        return;
    }
    next->setEnabled(true);
    next->show();
    next->setImage(nextBlue);
}

// Same threshold while a segment runs, but the button is grey and disabled: it shows that the
// length suffices, yet cannot be pressed.
void RecordingViewController::applyNextRuleRecording()
{
    PaintedButton* next = bottomPanel_->nextButton();
    if (totalDuration_ < shortestRecording) {
        next->hide();
        return;
    }
    next->show();
    next->setImage(nextGrey);
    next->setEnabled(false);
}

// ---- recorder reports

void RecordingViewController::recordingStarted(SegmentRecorder*, const QUrl&)
{
    // The stretch must exist before progress arrives, as setLastSegmentWidth resizes the last one;
    // without it the new segment would overwrite its predecessor's width.
    progressBar_->addSegment();
    bottomPanel_->deleteButton()->setButtonStyle(DeleteSegmentButton::Disabled);
}

void RecordingViewController::recordingProgress(SegmentRecorder*, const QUrl&, double duration, double finishedTotal)
{
    // Five seconds in the 15-second mode on a 375-point screen give 5 / 15 * 375 = 125 points.
    progressBar_->setLastSegmentWidth(duration / RecordingModes::scale(videoType_) * screenWidth());
    totalDuration_ = duration + finishedTotal;
    topBar_->timeLabel()->setText(RecordingModes::timeText(totalDuration_));
    applyNextRuleRecording();
    // Has to follow applyNextRuleRecording, whose grey, disabled button would otherwise overwrite
    // the blue one set by limitReached.
    if (RecordingModes::reachesLimit(totalDuration_, recorder_->limit()))
        limitReached();
}

// A segment that ended with an error still counts as finished: a next press waiting for it
// merges what was recorded (an unreadable file is left out) instead of waiting for ever.
void RecordingViewController::recordingFinished(SegmentRecorder*, const QUrl&, double, double total,
                                                const QString& error)
{
    lastSegmentFinished_ = true;
    if (!error.isEmpty()) {
        // With enough footage an error is handled like a full recording, so next is offered.
        if (total > shortestRecording)
            limitReached();
        else
            recorder_->stopRecording();
    } else {
        setRecordingControlsHidden(false);
    }
    if (mergeWhenFinished_) {
        mergeWhenFinished_ = false;
        recorder_->mergeSegments();
    }
    // With no time left the record button stays off until a segment is removed.
    if (RecordingModes::reachesLimit(total, recorder_->limit()))
        bottomPanel_->recordButton()->setEnabled(false);
}

// A report that comes once a new segment is recording changes nothing: the progress reports
// show that segment's total.
void RecordingViewController::segmentRemoved(SegmentRecorder*, const QUrl&, double total, const QString&)
{
    if (isRecording_)
        return;
    totalDuration_ = total;
    if (recorder_->segmentCount() > 0)
        bottomPanel_->deleteButton()->setStyleValue(DeleteSegmentButton::Normal);
    else
        returnToReady();
    // Comes after returnToReady, which hides next and clears the time; the recorder's total then
    // has the last word on both.
    topBar_->timeLabel()->setText(RecordingModes::timeText(total));
    PaintedButton* next = bottomPanel_->nextButton();
    next->setEnabled(total >= shortestRecording);
    next->setVisible(total >= shortestRecording);
    if (total > shortestRecording)
        next->setImage(nextBlue);
    // Undoes the lock set at the limit, since removing a segment frees time.
    bottomPanel_->recordButton()->setEnabled(true);
}

void RecordingViewController::mergeFinished(SegmentRecorder*, const QUrl& fileUrl)
{
    ProgressHUD::hideHUDForView(this);
    pushClipPreview(fileUrl.toString());
}

// ---- deleting

void RecordingViewController::deleteButtonTapped()
{
    // Deleting takes two presses: the first colours the last stretch red and arms the button, the
    // second deletes. In the Disabled style a press does nothing. The stretch is removed here,
    // while the remaining time and the next button are settled in segmentRemoved.
    DeleteSegmentButton* button = bottomPanel_->deleteButton();
    if (button->styleValue() == DeleteSegmentButton::Normal) {
        progressBar_->setLastSegmentStyle(1);
        button->setButtonStyle(DeleteSegmentButton::Armed);
        return;
    }
    if (button->styleValue() != DeleteSegmentButton::Armed)
        return;
    if (recorder_->segmentCount() > 0) {
        recorder_->deleteLastSegment();
        progressBar_->removeLastSegment();
    }
    if (recorder_->segmentCount() > 0)
        button->setButtonStyle(DeleteSegmentButton::Normal);
    else
        returnToReady();
}

// Offers the album and the modes again once no segment is left. Zeroing totalDuration_ is what
// lets modeTapped accept a new mode.
void RecordingViewController::returnToReady()
{
    bottomPanel_->setAlbumEnabled(true);
    bottomPanel_->deleteButton()->setStyleValue(DeleteSegmentButton::Disabled);
    bottomPanel_->deleteButton()->hide();
    bottomPanel_->nextButton()->hide();
    totalDuration_ = 0;
    bottomPanel_->setModesHidden(false);
    topBar_->timeLabel()->setText(QStringLiteral("00:00"));
}

// ---- next and merge

void RecordingViewController::nextButtonTapped()
{
    Analytics::shared().event(QStringLiteral("视频录制1下一步"));
    // Stays up until mergeFinished or mergeFailed hides it.
    ProgressHUD::showHUDAddedTo(this, QStringLiteral("努力处理中"));
    // If the last segment is still being completed, the flag leaves the merge to
    // recordingFinished.
    if (lastSegmentFinished_)
        recorder_->mergeSegments();
    else
        mergeWhenFinished_ = true;
}

void RecordingViewController::mergeFailed()
{
    ProgressHUD::hideHUDForView(this);
    qWarning() << "视频合成出错！";
}

void RecordingViewController::pushClipPreview(const QString& clipUrl)
{
    auto* preview = new ClipPreviewViewController;
    preview->setVideoUrl(clipUrl);
    preview->setComeFromActivityDetail(comeFromActivityDetail_);
    preview->setActivityId(activityId_);
    // Without a navigation controller nothing takes the preview over, so it has to be freed here.
    if (NavigationController* nav = navigationController())
        nav->pushViewController(preview, true);
    else
        delete preview;
}

// ---- album

void RecordingViewController::albumButtonTapped()
{
    Analytics::shared().event(QStringLiteral("视频录制1本地上传"));
    AlbumClipImport::start(this, this, [this](const QString& clipUrl) { pushClipPreview(clipUrl); });
}

// ---- camera and torch

void RecordingViewController::switchButtonTapped()
{
    if (isRecording_)
        return;
    PaintedButton* switcher = topBar_->switchButton();
    PaintedButton* flash = topBar_->flashButton();
    switcher->setSelected(!switcher->isSelected());
    if (switcher->isSelected()) {
        // The torch goes off before the flash button is disabled and the camera changes;
        // afterwards the user could not turn it off with that button.
        if (flash->isSelected())
            switchTorchOff();
        flash->setEnabled(false);
    } else {
        flash->setEnabled(recorder_->isFrontCameraSupported());
    }
    recorder_->switchCamera();
}

void RecordingViewController::flashButtonTapped()
{
    PaintedButton* flash = topBar_->flashButton();
    flash->setSelected(!flash->isSelected());
    recorder_->setTorchOn(flash->isSelected());
}

void RecordingViewController::switchTorchOff()
{
    topBar_->flashButton()->setSelected(false);
    if (recorder_)
        recorder_->setTorchOn(false);
}

// ---- leaving the app, closing

void RecordingViewController::resignActive()
{
    // The app can lose focus before the first appearance, when no recorder exists yet.
    if (!recorder_)
        return;
    // Follows the steps of stopSequence, but runs whether or not a segment is recording.
    recorder_->stopRecording();
    bottomPanel_->recordButton()->setSelected(false);
    setRecordingControlsHidden(false);
    applyNextRuleReady();
    bottomPanel_->deleteButton()->setButtonStyle(DeleteSegmentButton::Normal);
    isRecording_ = false;
}

// A closed recorder hears no more of the road's end.
void RecordingViewController::closeButtonTapped()
{
    if (isRecording_)
        return;
    StatusBar::setHidden(false);
    NotificationCenter& centre = NotificationCenter::shared();
    // observingClose_ stays true, so a later viewWillAppear does not add these two again.
    centre.removeObserver(this, ShellNotifications::roadDone);
    centre.removeObserver(this, ShellNotifications::roadDoneFromTopic);
    dismissRoad();
    ClipCleanup::cleanNativeVideo();
    QFile::remove(AppFilePaths::answeringQuestion());
}

// Also reached through closeRoadNotification, which closes the screen without the removals made in
// closeButtonTapped.
void RecordingViewController::dismissRoad()
{
    dismissViewController(true);
}
