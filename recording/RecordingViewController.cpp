#include "recording/RecordingViewController.h"

#include "core/session/Session.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/StatusBar.h"
#include "playback/PlaybackLook.h"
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
    NotificationCenter::defaultCenter().removeObserver(this);
}

// ---- building and appearing

void RecordingViewController::viewDidLoad()
{
    observeNotifications();
    buildControls();
    vedioType_ = 1;
    creatLongPressTap();
    setBackgroundColor(QColor(16, 16, 16));
}

void RecordingViewController::observeNotifications()
{
    connect(&AppLifecycle::shared(), &AppLifecycle::willResignActive, this, &RecordingViewController::resignActive);
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    centre.addObserver(this, QStringLiteral("mergeAndExporterror"), [this](const Notification&) {
        Dispatch::main(this, [this]() { mergeFailed(); });
    });
    centre.addObserver(this, QStringLiteral("MakeVideoPop"), [this](const Notification&) { dismissRoad(); });
}

void RecordingViewController::buildControls()
{
    const QSize screen = DeviceProfile::screenSize();
    previewSide_ = screen.height() >= 568 ? screen.width() : screen.width() - 40;
    topView_ = new RecordingTopBar(screen.width(), this);
    connect(topView_->backButton(), &QPushButton::clicked, this, &RecordingViewController::backBtnClick);
    connect(topView_->switchButton(), &QPushButton::clicked, this, &RecordingViewController::pressSwitchButton);
    connect(topView_->flashButton(), &QPushButton::clicked, this, &RecordingViewController::pressFlashButton);
    midleView_ = new QWidget(this);
    midleView_->setObjectName(QStringLiteral("midleView"));
    midleView_->setGeometry(0, RecordingTopBar::height, screen.width(), previewSide_);
    PlaybackLook::setBackground(midleView_, QStringLiteral("#aaaaaa"));
    bottomView_ = new RecordingBottomPanel(screen, previewSide_, this);
    for (PaintedButton* mode : bottomView_->modeButtons())
        connect(mode, &QPushButton::clicked, this, [this, mode]() { modeTapped(mode->property("tag").toInt()); });
    connect(bottomView_->recordButton(), &QPushButton::clicked, this, &RecordingViewController::makeVedioBtn);
    connect(bottomView_->albumButton(), &QPushButton::clicked, this, &RecordingViewController::uploadLocalFileAction);
    connect(bottomView_->deleteButton(), &QPushButton::clicked, this, &RecordingViewController::pressDeleteButton);
    connect(bottomView_->nextButton(), &QPushButton::clicked, this, &RecordingViewController::pressOKButton);
    // The view may be on screen already when it loads.
    for (QWidget* part : {static_cast<QWidget*>(topView_), midleView_, static_cast<QWidget*>(bottomView_)})
        part->show();
}

void RecordingViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
    StatusBar::setHidden(true);
    if (!observingClose_) {
        observingClose_ = true;
        for (const QString& name : {QStringLiteral("Makepresent"), QStringLiteral("MakepresentfromAD")})
            NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification&) { backBtnClick(); });
    }
    if (!initalized_)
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
    initalized_ = true;
}

void RecordingViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (topView_->flashButton()->isSelected())
        switchTorchOff();
    StatusBar::setHidden(false);
}

// ---- modes

void RecordingViewController::modeTapped(int tag)
{
    if (isMakeVedio_ || totalVideoDur_ > 0)
        return;
    vedioType_ = tag - 99;
    bottomView_->selectMode(vedioType_);
    if (RecordingModes::holdsToRecord(vedioType_))
        creatLongPressTap();
    else
        removeGesture();
    moveMinimumMark();
    if (recorder_)
        recorder_->setNumberTimer(RecordingModes::limit(vedioType_));
}

void RecordingViewController::moveMinimumMark()
{
    if (!progressBar_)
        return;
    QWidget* mark = progressBar_->intervalView();
    const int from = mark->x();
    const int to = int(RecordingModes::minimumMarkX(vedioType_, screenWidth()));
    auto* move = new ClockAnimation(markMoveMs, mark);
    move->setUpdate([mark, from, to](qreal progress) { mark->move(from + int((to - from) * progress), 0); });
    move->setDeleteWhenFinished(true);
    move->start();
}

void RecordingViewController::creatLongPressTap()
{
    islongTap_ = true;
    if (!LongPressRecognizer::on(bottomView_->recordButton()))
        LongPressRecognizer::attach(bottomView_->recordButton(), minimumPressMs,
                                    [this](LongPressRecognizer::State state) { pressGes(state); });
}

void RecordingViewController::removeGesture()
{
    islongTap_ = false;
    if (LongPressRecognizer* press = LongPressRecognizer::on(bottomView_->recordButton()))
        press->detach();
}

// ---- recording

void RecordingViewController::pressGes(LongPressRecognizer::State state)
{
    if (state == LongPressRecognizer::State::Began)
        startSequence();
    else
        stopSequence();
}

void RecordingViewController::makeVedioBtn()
{
    if (islongTap_)
        return;
    PaintedButton* record = bottomView_->recordButton();
    record->setSelected(!record->isSelected());
    bottomView_->deleteButton()->show();
    bottomView_->setModesHidden(true);
    if (record->isSelected())
        startSequence();
    else
        stopSequence();
}

void RecordingViewController::startSequence()
{
    bottomView_->deleteButton()->show();
    bottomView_->recordButton()->setSelected(true);
    bottomView_->setModesHidden(true);
    setBtnHidden(true);
    bottomView_->nextButton()->setEnabled(false);
    bottomView_->deleteButton()->setButtonStyle(DeleteSegmentButton::Disabled);
    isMakeVedio_ = true;
    didRecordFinish_ = false;
    recorder_->setNumberTimer(RecordingModes::limit(vedioType_));
    recorder_->startRecordingToOutputFileURL(QUrl::fromLocalFile(RecordingPaths::newSegmentPath()));
}

void RecordingViewController::stopSequence()
{
    recorder_->stopCurrentVideoRecording();
    setBtnHidden(false);
    applyNextRuleReady();
    bottomView_->deleteButton()->setButtonStyle(DeleteSegmentButton::Normal);
    isMakeVedio_ = false;
}

// Hiding takes the top-bar buttons away and the album button out of use; showing brings the
// top-bar buttons and the panel back and unselects the record button. The album button stays
// out of use until every segment is gone.
void RecordingViewController::setBtnHidden(bool hidden)
{
    topView_->setButtonsHidden(hidden);
    if (hidden) {
        bottomView_->setAlbumEnabled(false);
        return;
    }
    bottomView_->show();
    bottomView_->recordButton()->setSelected(false);
}

void RecordingViewController::stoCurrentIsTimerOver()
{
    recorder_->stopCurrentVideoRecording();
    PaintedButton* next = bottomView_->nextButton();
    next->setEnabled(true);
    next->setImage(nextBlue);
    bottomView_->deleteButton()->setButtonStyle(DeleteSegmentButton::Normal);
    PaintedButton* record = bottomView_->recordButton();
    record->setSelected(!record->isSelected());
    record->setEnabled(false);
    isMakeVedio_ = false;
}

void RecordingViewController::applyNextRuleReady()
{
    PaintedButton* next = bottomView_->nextButton();
    if (totalVideoDur_ < shortestRecording) {
        next->hide();
        return;
    }
    next->setEnabled(true);
    next->show();
    next->setImage(nextBlue);
}

void RecordingViewController::applyNextRuleRecording()
{
    PaintedButton* next = bottomView_->nextButton();
    if (totalVideoDur_ < shortestRecording) {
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
    progressBar_->addProgressView();
    bottomView_->deleteButton()->setButtonStyle(DeleteSegmentButton::Disabled);
}

void RecordingViewController::recordingProgress(SegmentRecorder*, const QUrl&, double duration, double finishedTotal)
{
    progressBar_->setLastProgressToWidth(duration / RecordingModes::scale(vedioType_) * screenWidth());
    totalVideoDur_ = duration + finishedTotal;
    topView_->titleLabel()->setText(RecordingModes::timeText(totalVideoDur_));
    applyNextRuleRecording();
    if (totalVideoDur_ >= double(recorder_->numberTimer()))
        stoCurrentIsTimerOver();
}

// A segment that ended with an error still counts as finished: a next press waiting for it
// merges what was recorded (an unreadable file is left out) instead of waiting for ever.
void RecordingViewController::recordingFinished(SegmentRecorder*, const QUrl&, double, double total,
                                                const QString& error)
{
    didRecordFinish_ = true;
    if (!error.isEmpty()) {
        if (total > shortestRecording)
            stoCurrentIsTimerOver();
        else
            recorder_->stopCurrentVideoRecording();
    } else {
        setBtnHidden(false);
    }
    if (didClickFinish_) {
        didClickFinish_ = false;
        recorder_->mergeVideoFiles();
    }
    if (total >= double(recorder_->numberTimer()))
        bottomView_->recordButton()->setEnabled(false);
}

void RecordingViewController::segmentRemoved(SegmentRecorder*, const QUrl&, double total, const QString&)
{
    totalVideoDur_ = total;
    if (recorder_->getVideoCount() > 0) {
        bottomView_->deleteButton()->setStyleValue(DeleteSegmentButton::Normal);
    } else {
        bottomView_->setAlbumEnabled(true);
        bottomView_->deleteButton()->setStyleValue(DeleteSegmentButton::Disabled);
        bottomView_->deleteButton()->hide();
        bottomView_->nextButton()->hide();
        totalVideoDur_ = 0;
        bottomView_->setModesHidden(false);
    }
    topView_->titleLabel()->setText(RecordingModes::timeText(total));
    PaintedButton* next = bottomView_->nextButton();
    next->setEnabled(total >= shortestRecording);
    next->setVisible(total >= shortestRecording);
    if (total > shortestRecording)
        next->setImage(nextBlue);
    bottomView_->recordButton()->setEnabled(true);
}

void RecordingViewController::mergeFinished(SegmentRecorder*, const QUrl& fileUrl)
{
    ProgressHUD::hideHUDForView(this);
    pushClipPreview(fileUrl.toString());
}

// ---- deleting

void RecordingViewController::pressDeleteButton()
{
    DeleteSegmentButton* button = bottomView_->deleteButton();
    if (button->styleValue() == DeleteSegmentButton::Normal) {
        progressBar_->setLastProgressToStyle(1);
        button->setButtonStyle(DeleteSegmentButton::Armed);
        return;
    }
    if (button->styleValue() != DeleteSegmentButton::Armed)
        return;
    if (recorder_->getVideoCount() > 0) {
        recorder_->deleteLastVideo();
        progressBar_->deleteLastProgress();
    }
    if (recorder_->getVideoCount() > 0)
        button->setButtonStyle(DeleteSegmentButton::Normal);
    else
        returnToReady();
}

void RecordingViewController::returnToReady()
{
    bottomView_->setAlbumEnabled(true);
    bottomView_->deleteButton()->setStyleValue(DeleteSegmentButton::Disabled);
    bottomView_->deleteButton()->hide();
    bottomView_->nextButton()->hide();
    totalVideoDur_ = 0;
    bottomView_->setModesHidden(false);
    topView_->titleLabel()->setText(QStringLiteral("00:00"));
}

// ---- next and merge

void RecordingViewController::pressOKButton()
{
    Analytics::shared().event(QStringLiteral("视频录制1下一步"));
    ProgressHUD::showHUDAddedTo(this, QStringLiteral("努力处理中"));
    if (didRecordFinish_)
        recorder_->mergeVideoFiles();
    else
        didClickFinish_ = true;
}

void RecordingViewController::mergeFailed()
{
    ProgressHUD::hideHUDForView(this);
    qWarning() << "视频合成出错！";
}

void RecordingViewController::pushClipPreview(const QString& clipUrl)
{
    auto* preview = new ClipPreviewViewController;
    preview->setEditVideoUrl(clipUrl);
    preview->setEditComeFromActivityDetail(comeFromActivityDetail_);
    preview->setEditActivityID(activityID_);
    if (NavigationController* nav = navigationController())
        nav->pushViewController(preview, true);
    else
        delete preview;
}

// ---- album

void RecordingViewController::uploadLocalFileAction()
{
    Analytics::shared().event(QStringLiteral("视频录制1本地上传"));
    AlbumClipImport::start(this, this, [this](const QString& clipUrl) { pushClipPreview(clipUrl); });
}

// ---- camera and torch

void RecordingViewController::pressSwitchButton()
{
    if (isMakeVedio_)
        return;
    PaintedButton* switcher = topView_->switchButton();
    PaintedButton* flash = topView_->flashButton();
    switcher->setSelected(!switcher->isSelected());
    if (switcher->isSelected()) {
        if (flash->isSelected())
            switchTorchOff();
        flash->setEnabled(false);
    } else {
        flash->setEnabled(recorder_->isFrontCameraSupported());
    }
    recorder_->switchCamera();
}

void RecordingViewController::pressFlashButton()
{
    PaintedButton* flash = topView_->flashButton();
    flash->setSelected(!flash->isSelected());
    recorder_->openTorch(flash->isSelected());
}

void RecordingViewController::switchTorchOff()
{
    topView_->flashButton()->setSelected(false);
    if (recorder_)
        recorder_->openTorch(false);
}

// ---- leaving the app, closing

void RecordingViewController::resignActive()
{
    if (!recorder_)
        return;
    recorder_->stopCurrentVideoRecording();
    bottomView_->recordButton()->setSelected(false);
    setBtnHidden(false);
    applyNextRuleReady();
    bottomView_->deleteButton()->setButtonStyle(DeleteSegmentButton::Normal);
    isMakeVedio_ = false;
}

// A closed recorder hears no more of the road's end.
void RecordingViewController::backBtnClick()
{
    if (isMakeVedio_)
        return;
    StatusBar::setHidden(false);
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    centre.removeObserver(this, QStringLiteral("Makepresent"));
    centre.removeObserver(this, QStringLiteral("MakepresentfromAD"));
    dismissRoad();
    ClipCleanup::cleanNativeVideo();
    QFile::remove(Session::answeringQuestionPath());
}

void RecordingViewController::dismissRoad()
{
    dismissViewController(true);
}
