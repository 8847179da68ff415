#pragma once

#include "core/shell/WeakDelegate.h"
#include "platform/foundation/Clock.h"
#include "platform/media/CaptureDevice.h"
#include "recording/RecordedSegment.h"
#include "recording/SegmentRecorderDelegate.h"

#include <QList>
#include <QObject>

class TimerSource;

// The capture engine of the recording screen: records segments one file per start, reports
// each one's Clock time every 0.05 s and stops itself when the total reaches the limit, deletes the last segment,
// switches camera and torch, and merges the segments into one square clip. One per recording screen.
class SegmentRecorder : public QObject {
    Q_OBJECT
public:
    // Posted when the segments could not be joined into one clip.
    static inline const QString mergeFailedNotification = QStringLiteral("mergeAndExporterror");

    static constexpr qint64 tickMs = 50;

    // Sets up the capture: back camera, then microphone; a refusal shows the permission alert.
    explicit SegmentRecorder(QObject* parent = nullptr);
    ~SegmentRecorder() override;

    void setDelegate(SegmentRecorderDelegate* delegate) { delegate_.set(delegate); }
    // The limit of the total, set by the screen before every start.
    void setLimit(float seconds) { limit_ = seconds; }
    float limit() const { return limit_; }
    // The camera's live picture, for the screen to place; null without a camera.
    QWidget* createPreview(QWidget* parent);

    void startRecording(const QUrl& fileUrl);
    void stopRecording();
    void deleteLastSegment();
    int segmentCount() const { return int(segments_.size()); }
    void mergeSegments();
    void setTorchOn(bool on);
    void switchCamera();

    bool isFrontCameraSupported() const { return frontCameraSupported_; }
    bool isCameraSupported() const { return cameraSupported_; }
    bool isTorchSupported() const { return torchSupported_; }
    bool isTorchOn() const { return torchOn_; }
    // A camera whose inputs are open: without them (refused, or no camera) nothing records.
    bool canRecord() const { return cameraSupported_ && device_->inputsOpen(); }
    bool isUsingFrontCamera() const { return usingFrontCamera_; }
    double totalDuration() const { return totalDuration_; }
    double currentDuration() const { return currentDuration_; }
    const QList<RecordedSegment>& segments() const { return segments_; }
    CaptureDevice* device() const { return device_; }

private:
    void initCapture();
    void showPermissionAlert(CaptureDevice::Input input, const QString& reason);
    void started(const QString& path, qint64 startedAtMs);
    void tick();
    // The segment's Clock time so far, never past what the limit leaves it.
    double elapsedInSegment() const;
    void finished(const QString& path, const QString& error);
    void reportRemoved(const QUrl& fileUrl, const QString& error);
    void mergeDone(const QUrl& output, bool ok, const QString& error);

    WeakDelegate<SegmentRecorderDelegate> delegate_;
    CaptureDevice* device_ = nullptr;
    TimerSource* durationTimer_ = nullptr;
    Clock::TaskId limitStop_ = 0;
    qint64 segmentStartMs_ = 0;
    bool recording_ = false;
    bool frontCameraSupported_ = false;
    bool cameraSupported_ = false;
    bool torchSupported_ = false;
    bool torchOn_ = false;
    bool usingFrontCamera_ = false;
    float limit_ = 15;
    double currentDuration_ = 0;
    QUrl currentFileUrl_;
    double totalDuration_ = 0;
    QList<RecordedSegment> segments_;
};
