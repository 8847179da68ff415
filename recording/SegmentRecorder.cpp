/*
 * Keeps the list of recorded segments and their running total in step with a capture device that
 * answers later through signals. A start goes out in startRecording(), but the count begins in
 * started(); stopRecording() freezes that count, and finished() adds it to the total and appends
 * the segment. A repeating timer reports progress, while a separate one-shot deadline ends the
 * segment at the limit. Deleting shortens the list and total at once and reports after the file
 * work; merging reads the list without changing it. Success goes to the delegate, a failed merge
 * to a notification.
 */
#include "recording/SegmentRecorder.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimerSource.h"
#include "platform/media/ClipMerger.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/AlertCenter.h"
#include "recording/RecordingModes.h"
#include "recording/RecordingPaths.h"

#include <QDebug>
#include <QFile>
#include <algorithm>
#include <cmath>

namespace {
QString permissionMessage(CaptureDevice::Input input)
{
    return input == CaptureDevice::Input::Camera
        ? QStringLiteral("您可以进入系统“设置”>“隐私”>“相机”允许“卢米可”访问您的相机")
        : QStringLiteral("您可以进入系统“设置”>“隐私”>“相机”允许“卢米可”访问您的麦克风");
}
}

SegmentRecorder::SegmentRecorder(QObject* parent) : QObject(parent)
{
    durationTimer_ = new TimerSource(tickMs, this);
    initCapture();
}

SegmentRecorder::~SegmentRecorder() = default;

// The signals are connected before openInputs(), so a refusal raised while the inputs open still
// reaches the alert. Without a back camera the method ends early: the support flags stay false,
// createPreview() gives null and canRecord() is false, but device_ exists all the same.
void SegmentRecorder::initCapture()
{
    device_ = CaptureDevice::create(this);
    connect(device_, &CaptureDevice::inputRefused, this, &SegmentRecorder::showPermissionAlert);
    connect(device_, &CaptureDevice::recordingStarted, this, &SegmentRecorder::started);
    connect(device_, &CaptureDevice::recordingFinished, this, &SegmentRecorder::finished);
    if (!device_->hasBackCamera())
        return;
    cameraSupported_ = true;
    torchSupported_ = device_->hasTorch();
    frontCameraSupported_ = device_->hasFrontCamera();
    device_->openInputs();
}

void SegmentRecorder::showPermissionAlert(CaptureDevice::Input input, const QString& reason)
{
    AlertSpec alert;
    alert.title = reason;
    alert.message = permissionMessage(input);
    alert.buttons = {QStringLiteral("设置"), QStringLiteral("取消")};
    // The index follows the order of the buttons above: 0 is the settings button, and any other
    // choice does nothing.
    alert.onButton = [](int index) {
        if (index == 0)
            UrlOpener::shared().openURL(UrlOpener::settingsURL());
    };
    AlertCenter::shared().show(alert);
}

QWidget* SegmentRecorder::createPreview(QWidget* parent)
{
    return cameraSupported_ ? device_->createPreview(parent) : nullptr;
}

void SegmentRecorder::startRecording(const QUrl& fileUrl)
{
    // With the limit already used up nothing starts and the delegate hears nothing. Otherwise no
    // state changes here either; that waits for the device's report in started().
    if (RecordingModes::reachesLimit(totalDuration_, limit_))
        return;
    device_->startRecording(fileUrl.toLocalFile());
}

// The count runs from the moment the camera began the file, not from when its report got here,
// so count and file agree however late the report comes.
void SegmentRecorder::started(const QString& path, qint64 startedAtMs)
{
    currentFileUrl_ = QUrl::fromLocalFile(path);
    currentDuration_ = 0;
    // A start time ahead of the clock is pulled back to now, so the deadline below can't lie
    // further off than the time left.
    segmentStartMs_ = std::min(startedAtMs, Clock::current().nowMs());
    recording_ = true;
    // Ticks only show the time: on a busy machine they come late, and a count of them ran past
    // the limit. The stop at the limit is a deadline of its own.
    durationTimer_->start([this]() { tick(); }, false);
    const double left = std::max(0.0, double(limit_) - totalDuration_);
    // Rounded up to a whole millisecond, since rounding down could fire just short of the limit.
    // With a limit of 15 and 9.5 s recorded, 5.5 s are left and the deadline is 5500 ms after the
    // start; if the report came 200 ms late, the wait is 5300 ms.
    const qint64 deadline = segmentStartMs_ + qint64(std::ceil(left * 1000));
    limitStop_ = Dispatch::after(std::max<qint64>(0, deadline - Clock::current().nowMs()), this, [this]() {
        // Cleared first because this task is already running: tick() may go on to stopRecording(),
        // which would otherwise cancel it.
        limitStop_ = 0;
        tick();
    });
    if (SegmentRecorderDelegate* delegate = delegate_.get())
        delegate->recordingStarted(this, currentFileUrl_);
}

double SegmentRecorder::elapsedInSegment() const
{
    const double elapsed = double(Clock::current().nowMs() - segmentStartMs_) / 1000.0;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With a
    // limit of 15 and 12 s finished, 3.04 s on the clock count as 3.
    return std::clamp(elapsed, 0.0, std::max(0.0, double(limit_) - totalDuration_));
}

// Called by the repeating timer and by the deadline. The delegate gets the last count before the
// stop, so the progress it shows can reach the limit.
void SegmentRecorder::tick()
{
    currentDuration_ = elapsedInSegment();
    if (SegmentRecorderDelegate* delegate = delegate_.get())
        delegate->recordingProgress(this, currentFileUrl_, currentDuration_, totalDuration_);
    if (RecordingModes::reachesLimit(totalDuration_ + currentDuration_, limit_))
        stopRecording();
}

void SegmentRecorder::stopRecording()
{
    durationTimer_->cancel();
    if (limitStop_)
        Dispatch::cancel(limitStop_);
    limitStop_ = 0;
    // The count is fixed once per segment, before the device is told to stop, because finished()
    // adds currentDuration_ to the total. A second stop skips this block and leaves the count
    // alone.
    if (recording_) {
        recording_ = false;
        currentDuration_ = elapsedInSegment();
    }
    device_->stopRecording();
}

// A segment that ended with an error is kept and counted like any other.
void SegmentRecorder::finished(const QString& path, const QString& error)
{
    const QUrl fileUrl = QUrl::fromLocalFile(path);
    totalDuration_ += currentDuration_;
    segments_.append({currentDuration_, fileUrl});
    if (SegmentRecorderDelegate* delegate = delegate_.get())
        delegate->recordingFinished(this, fileUrl, currentDuration_, totalDuration_, error);
}

void SegmentRecorder::deleteLastSegment()
{
    if (segments_.isEmpty())
        return;
    const RecordedSegment last = segments_.takeLast();
    totalDuration_ -= last.duration;
    // Reported even when the file was gone already (a segment that failed to record has none):
    // the screen's total and buttons follow this report.
    QPointer<SegmentRecorder> self(this);
    Dispatch::global([self, last]() {
        QFile file(last.fileUrl.toLocalFile());
        const QString error = !file.exists() || file.remove() ? QString() : file.errorString();
        // The recorder may be destroyed while the file is being removed, so the pointer is tested
        // again after the return to the main thread.
        Dispatch::main([self, last, error]() {
            if (self)
                self->reportRemoved(last.fileUrl, error);
        });
    });
}

void SegmentRecorder::reportRemoved(const QUrl& fileUrl, const QString& error)
{
    if (SegmentRecorderDelegate* delegate = delegate_.get())
        delegate->segmentRemoved(this, fileUrl, totalDuration_, error);
}

void SegmentRecorder::mergeSegments()
{
    // Nothing to merge is announced like a failed merge, so a listener needs one path for both.
    if (segments_.isEmpty()) {
        NotificationCenter::shared().post(mergeFailedNotification);
        return;
    }
    // The paths keep the recording order, which is the order handed to the merger.
    QStringList paths;
    for (const RecordedSegment& segment : segments_)
        paths << segment.fileUrl.toLocalFile();
    const QString output = RecordingPaths::newMergedPath();
    ClipMerger::merge(paths, output, MergeSettings::fromConfiguration(), this,
                      [this, output](ClipMerger::Result result) {
                          mergeDone(QUrl::fromLocalFile(output), result.ok, result.error);
                      });
}

// Only a finished export hands its file on, so the preview never opens a missing clip.
void SegmentRecorder::mergeDone(const QUrl& output, bool ok, const QString& error)
{
    if (!ok) {
        qWarning() << "merge failed:" << error;
        NotificationCenter::shared().post(mergeFailedNotification);
        return;
    }
    if (SegmentRecorderDelegate* delegate = delegate_.get())
        delegate->mergeFinished(this, output);
}

void SegmentRecorder::setTorchOn(bool on)
{
    torchOn_ = on;
    if (torchSupported_)
        device_->setTorch(on);
}

void SegmentRecorder::switchCamera()
{
    if (!frontCameraSupported_ || !cameraSupported_ || !device_->inputsOpen())
        return;
    // The torch goes off before the cameras change, and through setTorchOn() so that torchOn_
    // changes with it.
    if (torchOn_)
        setTorchOn(false);
    usingFrontCamera_ = !usingFrontCamera_;
    device_->useFrontCamera(usingFrontCamera_);
}
