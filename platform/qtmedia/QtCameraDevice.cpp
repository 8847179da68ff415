/*
 * Records clips from the machine's camera and microphone and shows the live picture. openInputs()
 * joins camera, microphone, recorder and frame receiver in one capture session; pictures then flow
 * from the receiver to the preview widget. startRecording() and stopRecording() only ask the
 * recorder, and its state reports lead to the signals. path_ ties the two together: it is
 * non-empty from the request until the stop has been reported.
 */
#include "platform/qtmedia/QtCameraDevice.h"

#include "platform/foundation/Clock.h"
#include "platform/media/CameraPreviewView.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCamera>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QUrl>

bool QtCameraDevice::isAvailable()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

// As the phone does: a front camera is remembered as such, any other as the back camera, and a
// later one of the same kind replaces an earlier one.
QtCameraDevice::QtCameraDevice(QObject* parent) : CaptureDevice(parent)
{
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        (device.position() == QCameraDevice::FrontFace ? front_ : back_) = device;
    connect(&recorder_, &QMediaRecorder::recorderStateChanged, this, &QtCameraDevice::recorderStateChanged);
    connect(&recorder_, &QMediaRecorder::errorOccurred, this, [this](QMediaRecorder::Error, const QString& text) {
        error_ = text;
        // A recording that never started ends here.
        if (recorder_.recorderState() == QMediaRecorder::StoppedState)
            recorderStateChanged(QMediaRecorder::StoppedState);
    });
    // The camera's frames are taken off the main thread, as the players' are: a slow moment on
    // the main thread must not stop the camera's pipeline.
    connect(&frames_, &VideoFrameReceiver::pictureReady, this, [this](const QImage& picture) {
        if (preview_)
            preview_->setPicture(picture);
    });
}

QtCameraDevice::~QtCameraDevice()
{
    // The session must let go of the receiver's sink before frames_ is destroyed, so recorder and
    // camera are stopped first and the sink is detached last.
    recorder_.stop();
    if (camera_)
        camera_->stop();
    session_.setVideoSink(nullptr);
}

bool QtCameraDevice::hasTorch() const
{
    return camera_ && camera_->isTorchModeSupported(QCamera::TorchOn);
}

void QtCameraDevice::openInputs()
{
    if (back_.isNull())
        return;
    camera_ = new QCamera(back_, this);
    connect(camera_, &QCamera::errorOccurred, this, &QtCameraDevice::cameraFailed);
    if (camera_->isExposureModeSupported(QCamera::ExposureAuto))
        camera_->setExposureMode(QCamera::ExposureAuto);
    session_.setCamera(camera_);
    if (!QMediaDevices::audioInputs().isEmpty()) {
        microphone_ = new QAudioInput(QMediaDevices::defaultAudioInput(), this);
        session_.setAudioInput(microphone_);
    }
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setVideoCodec(QMediaFormat::VideoCodec::H264);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    recorder_.setMediaFormat(format);
    recorder_.setQuality(QMediaRecorder::HighQuality);
    session_.setRecorder(&recorder_);
    session_.setVideoSink(frames_.sink());
    camera_->start();
}

void QtCameraDevice::cameraFailed()
{
    // The reason is read while the camera still exists. This runs inside the camera's own signal,
    // so the object is freed later; clearing camera_ makes inputsOpen() false at once.
    const QString reason = camera_->errorString();
    session_.setCamera(nullptr);
    camera_->deleteLater();
    camera_ = nullptr;
    Q_EMIT inputRefused(Input::Camera, reason);
}

QWidget* QtCameraDevice::createPreview(QWidget* parent)
{
    auto* view = new CameraPreviewView(parent);
    preview_ = view;
    return view;
}

void QtCameraDevice::startRecording(const QString& path)
{
    if (isRecording() || !camera_)
        return;
    // From here isRecording() is true, before the recorder reports anything, so a second start is
    // ignored.
    path_ = path;
    error_.clear();
    recorder_.setOutputLocation(QUrl::fromLocalFile(path));
    recorder_.record();
}

void QtCameraDevice::stopRecording()
{
    // Only a request: path_ stays set until the stopped state arrives, so isRecording() holds
    // until then.
    if (isRecording())
        recorder_.stop();
}

void QtCameraDevice::recorderStateChanged(QMediaRecorder::RecorderState state)
{
    if (state == QMediaRecorder::RecordingState)
        return Q_EMIT recordingStarted(path_, Clock::current().nowMs());
    if (state != QMediaRecorder::StoppedState || path_.isEmpty())
        return;
    // The path is cleared before the signal, so a listener already sees isRecording() false. When
    // the error handler and the recorder both report the stop, the second finds no path and
    // announces nothing.
    const QString path = std::exchange(path_, QString());
    Q_EMIT recordingFinished(path, error_);
}

void QtCameraDevice::setTorch(bool on)
{
    if (hasTorch())
        camera_->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
}

void QtCameraDevice::useFrontCamera(bool front)
{
    if (camera_ && !(front ? front_ : back_).isNull())
        camera_->setCameraDevice(front ? front_ : back_);
}
