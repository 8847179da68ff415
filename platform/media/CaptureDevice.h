#pragma once

#include <QObject>
#include <functional>

class QWidget;

// A camera with a microphone that records movie files, one per start and stop, as the phone's
// capture session with a movie-file output does. Reports come on the main thread: the start,
// with the Clock time at which the file's first picture was taken (a busy main thread hears of
// it later, and a count begun then would fall short of the file), and the finished file (with
// an error text when something went wrong; a file may exist even then). Devices are made through create(), so tests put
// a test-pattern camera in place.
class CaptureDevice : public QObject {
    Q_OBJECT
public:
    enum class Input { Camera, Microphone };
    Q_ENUM(Input)
    using Factory = std::function<CaptureDevice*(QObject* parent)>;

    explicit CaptureDevice(QObject* parent = nullptr);
    ~CaptureDevice() override;

    // The machine's camera through Qt Multimedia when it has one (and "capture/camera" is not
    // "test-pattern"); the test-pattern camera otherwise.
    static CaptureDevice* create(QObject* parent);
    // nullptr goes back to the rule above.
    static void setFactory(Factory factory);

    virtual bool hasBackCamera() const = 0;
    virtual bool hasFrontCamera() const = 0;
    virtual bool hasTorch() const = 0;
    // Opens the back camera, then the microphone; a refusal is reported by inputRefused (at
    // once or later) and leaves the device without inputs.
    virtual void openInputs() = 0;
    virtual bool inputsOpen() const = 0;
    // A live picture of the camera, filling the widget (cropped to its shape).
    virtual QWidget* createPreview(QWidget* parent) = 0;
    // Ignored while a file is recording or without inputs.
    virtual void startRecording(const QString& path) = 0;
    // Ignored when nothing records.
    virtual void stopRecording() = 0;
    virtual bool isRecording() const = 0;
    virtual void setTorch(bool on) = 0;
    virtual void useFrontCamera(bool front) = 0;

Q_SIGNALS:
    void inputRefused(CaptureDevice::Input input, const QString& reason);
    void recordingStarted(const QString& path, qint64 startedAtMs);
    void recordingFinished(const QString& path, const QString& error);
};
