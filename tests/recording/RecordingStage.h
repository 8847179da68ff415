#pragma once

#include "platform/media/TestPatternCamera.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "recording/PaintedButton.h"
#include "recording/RecordingViewController.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/SmallCamera.h"
#include "tests/support/TestHarness.h"

#include <QPointer>

class ClipPreviewViewController;

// The recording screen presented over a plain root, as the centre button opens it, with a
// small test-pattern camera (and the fake media engine for the clip preview's player).
struct RecordingStage {
    TestHarness harness;
    // Set after the harness (which clears the settings) and before the window takes its size.
    QSize screenSize;
    Window window;
    ScreenDriver driver{&window};
    TestPatternCamera::Settings camera;
    QPointer<TestPatternCamera> device;
    QPointer<NavigationController> road;
    QPointer<RecordingViewController> screen;

    explicit RecordingStage(TestPatternCamera::Settings settings = SmallCamera::settings(), QSize size = {});
    ~RecordingStage();
    static QSize useScreen(QSize size);

    // Presents the screen (it sets its camera up as it appears).
    void open(RecordingViewController* recorder = nullptr);
    // Moves the Clock by whole 0.05-s ticks.
    void ticks(int count) { harness.advance(count * 50); }
    void settle() { harness.settle(); }
    void chooseMode(int type);
    // A tap-mode segment of `tickCount` ticks; the file is written and reported.
    void recordTapped(int tickCount);
    // A held segment in the 15-s mode: pressed, held for the minimum press and `tickCount`
    // ticks, then lifted.
    void recordHeld(int tickCount);
    bool tapDelete();
    bool tapNext();

    PaintedButton* recordButton() const;
    PaintedButton* nextButton() const;
    QString timeText() const;
    QStringList mergedFiles() const;
    ClipPreviewViewController* preview() const;
    bool overlayShown() const;
};
