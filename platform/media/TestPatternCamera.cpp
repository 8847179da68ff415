/*
 * Plays the part of a camera without capturing anything: while recording, it keeps just the path
 * and the start time. openInputs has to succeed before the preview gets pictures or a recording
 * can start. stopRecording turns the elapsed Clock time into a clip length and lets the pool write
 * the file. Start and finish reports go through Dispatch::main, while refusals are emitted
 * straight from openInputs.
 */
#include "platform/media/TestPatternCamera.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/TimerSource.h"
#include "platform/media/CameraPreviewView.h"
#include "platform/media/TestPattern.h"
#include "platform/media/TestPatternWriter.h"

#include <algorithm>

TestPatternCamera::Settings TestPatternCamera::settingsFromConfiguration()
{
    Settings settings;
    // Needs exactly two numbers above 1, or the default stays. Odd sides are rounded down to even
    // ones: 361x641 becomes 360x640.
    const QStringList size = Configuration::value("capture/test_pattern_size").split('x');
    if (size.size() == 2 && size[0].toInt() > 1 && size[1].toInt() > 1)
        settings.uprightSize = QSize(size[0].toInt() & ~1, size[1].toInt() & ~1);
    // Cuts down to a whole quarter turn: 100 and 450 both become 90.
    if (const QString turn = Configuration::value("capture/test_pattern_rotation"); !turn.isEmpty())
        settings.rotation = turn.toInt() % 360 / 90 * 90;
    if (const int fps = Configuration::value("capture/test_pattern_fps").toInt(); fps > 0)
        settings.framesPerSecond = fps;
    // Tested for text first, so a missing entry keeps the default instead of what boolValue makes
    // of it.
    if (!Configuration::value("capture/test_pattern_audio").isEmpty())
        settings.audio = Configuration::boolValue("capture/test_pattern_audio");
    return settings;
}

TestPatternCamera::TestPatternCamera(const Settings& settings, QObject* parent)
    : CaptureDevice(parent), settings_(settings)
{
}

TestPatternCamera::~TestPatternCamera() = default;

void TestPatternCamera::openInputs()
{
    // A refusal returns before inputsOpen_ is set, so startRecording stays without effect.
    if (settings_.refusal == Refusal::Camera)
        return Q_EMIT inputRefused(Input::Camera, QStringLiteral("无法使用相机"));
    if (settings_.refusal == Refusal::Microphone)
        return Q_EMIT inputRefused(Input::Microphone, QStringLiteral("无法使用麦克风"));
    inputsOpen_ = true;
    refreshPreview();
}

QWidget* TestPatternCamera::createPreview(QWidget* parent)
{
    auto* view = new CameraPreviewView(parent);
    // Only the latest view is remembered; an earlier one gets no further pictures.
    preview_ = view;
    // One timer serves every later preview too, so it is made just once.
    if (!previewTimer_ && settings_.previewIntervalMs > 0) {
        previewTimer_ = new TimerSource(settings_.previewIntervalMs, this);
        previewTimer_->start([this]() { refreshPreview(); });
    }
    refreshPreview();
    return view;
}

// The pattern at half size is plenty for a preview and cheap to draw.
void TestPatternCamera::refreshPreview()
{
    if (!preview_ || !inputsOpen_)
        return;
    // The remainder keeps the time under 60 s, so the pattern's integer shift stays small whatever
    // the clock reads.
    const double seconds = double(Clock::current().nowMs() % 60000) / 1000.0;
    preview_->setPicture(TestPattern::picture(settings_.uprightSize / 2, seconds));
}

void TestPatternCamera::startRecording(const QString& path)
{
    if (recording_ || !inputsOpen_)
        return;
    recording_ = true;
    path_ = path;
    startedAtMs_ = Clock::current().nowMs();
    // Path and time are captured by value, so the report stays right even if another recording has
    // begun by then.
    Dispatch::main(this, [this, path, at = startedAtMs_]() { Q_EMIT recordingStarted(path, at); });
}

void TestPatternCamera::stopRecording()
{
    if (!recording_)
        return;
    // Cleared before the file is written: a new recording may start meanwhile and replace path_,
    // hence the local copy.
    recording_ = false;
    const QString path = path_;
    if (settings_.failRecordings) {
        Dispatch::main(this, [this, path]() { Q_EMIT recordingFinished(path, QStringLiteral("录制失败")); });
        return;
    }
    TestPatternClip clip;
    clip.uprightSize = settings_.uprightSize;
    clip.rotation = settings_.rotation;
    clip.framesPerSecond = settings_.framesPerSecond;
    clip.audio = settings_.audio;
    const double lasted = double(Clock::current().nowMs() - startedAtMs_) / 1000.0;
    // Lasts at least one frame: a stop within the same millisecond at 30 fps still gives 1/30 s.
    clip.seconds = std::max(lasted, 1.0 / clip.framesPerSecond);
    // The camera may be destroyed while the pool is writing. The file is still finished then, and
    // only the report is dropped, by the check on the main thread.
    QPointer<TestPatternCamera> self(this);
    Dispatch::global([self, path, clip]() {
        QString error;
        TestPatternWriter::write(path, clip, &error);
        Dispatch::main([self, path, error]() {
            if (self)
                Q_EMIT self->recordingFinished(path, error);
        });
    });
}
