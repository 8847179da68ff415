#pragma once

#include "platform/media/CaptureDevice.h"

#include <QPointer>
#include <QSize>

class CameraPreviewView;
class TimerSource;

// The camera of a machine without one, and of every test: its preview shows the moving test
// pattern, and each recording becomes a small MPEG-4 file of the pattern and its tone, as long
// as the recording lasted on the app's Clock. The file is written on the pool when the
// recording stops; the finish report follows on the main thread. Size, turn, sound, a front
// camera, a torch and refusals are settings.
class TestPatternCamera : public CaptureDevice {
    Q_OBJECT
public:
    enum class Refusal { None, Camera, Microphone };
    struct Settings {
        QSize uprightSize{360, 640};
        // Frames are stored landscape and turned a quarter for display, as a phone does.
        int rotation = 90;
        int framesPerSecond = 30;
        bool audio = true;
        bool frontCamera = true;
        bool torch = false;
        Refusal refusal = Refusal::None;
        // Every recording then finishes with an error and leaves no file.
        bool failRecordings = false;
        // How often the preview moves; 0 keeps it still.
        qint64 previewIntervalMs = 100;
    };

    // "capture/test_pattern_size" (WxH, upright), "capture/test_pattern_rotation",
    // "capture/test_pattern_fps", "capture/test_pattern_audio".
    static Settings settingsFromConfiguration();

    explicit TestPatternCamera(const Settings& settings, QObject* parent = nullptr);
    ~TestPatternCamera() override;

    bool hasBackCamera() const override { return true; }
    bool hasFrontCamera() const override { return settings_.frontCamera; }
    bool hasTorch() const override { return settings_.torch; }
    void openInputs() override;
    bool inputsOpen() const override { return inputsOpen_; }
    QWidget* createPreview(QWidget* parent) override;
    void startRecording(const QString& path) override;
    void stopRecording() override;
    bool isRecording() const override { return recording_; }
    void setTorch(bool on) override { torchOn_ = on; }
    void useFrontCamera(bool front) override { usingFront_ = front; }

    Settings& settings() { return settings_; }
    bool torchOn() const { return torchOn_; }
    bool usingFrontCamera() const { return usingFront_; }

private:
    void refreshPreview();

    Settings settings_;
    bool inputsOpen_ = false;
    bool recording_ = false;
    bool torchOn_ = false;
    bool usingFront_ = false;
    QString path_;
    qint64 startedAtMs_ = 0;
    QPointer<CameraPreviewView> preview_;
    TimerSource* previewTimer_ = nullptr;
};
