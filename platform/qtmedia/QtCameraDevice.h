#pragma once

#include "platform/media/CaptureDevice.h"
#include "platform/qtmedia/VideoFrameReceiver.h"

#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaRecorder>
#include <QPointer>

class CameraPreviewView;
class QAudioInput;
class QCamera;

// The machine's own camera and microphone through Qt Multimedia. A machine without a
// microphone records pictures only; a camera that cannot be opened counts as refused.
class QtCameraDevice : public CaptureDevice {
    Q_OBJECT
public:
    static bool isAvailable();

    explicit QtCameraDevice(QObject* parent = nullptr);
    ~QtCameraDevice() override;

    bool hasBackCamera() const override { return !back_.isNull(); }
    bool hasFrontCamera() const override { return !front_.isNull(); }
    bool hasTorch() const override;
    void openInputs() override;
    bool inputsOpen() const override { return camera_ != nullptr; }
    QWidget* createPreview(QWidget* parent) override;
    void startRecording(const QString& path) override;
    void stopRecording() override;
    bool isRecording() const override { return !path_.isEmpty(); }
    void setTorch(bool on) override;
    void useFrontCamera(bool front) override;

private:
    void cameraFailed();
    void recorderStateChanged(QMediaRecorder::RecorderState state);

    QCameraDevice back_;
    QCameraDevice front_;
    QCamera* camera_ = nullptr;
    QAudioInput* microphone_ = nullptr;
    // Before the session, which goes first and lets go of the receiver's sink.
    VideoFrameReceiver frames_;
    QMediaCaptureSession session_;
    QMediaRecorder recorder_;
    QPointer<CameraPreviewView> preview_;
    QString path_;
    QString error_;
};
