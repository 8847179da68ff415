/*
 * Runs the recording screen for a test: it shows it over a plain root, plays the user's taps and
 * presses, and reads back what is on show. The constructor replaces the camera factory and the
 * media engine for the whole process, and the destructor undoes both, so stages must not overlap.
 * open() comes before the taps and the readers that go through the screen.
 */
#include "tests/recording/RecordingStage.h"

#include "platform/media/CaptureDevice.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/StatusBar.h"
#include "recording/ClipPreviewViewController.h"
#include "recording/DeleteSegmentButton.h"
#include "recording/PaintedButton.h"
#include "recording/RecordingBottomPanel.h"
#include "recording/RecordingPaths.h"
#include "recording/RecordingTopBar.h"

#include <QDir>
#include <QLabel>
#include <QTest>

RecordingStage::RecordingStage(TestPatternCamera::Settings settings, QSize size)
    : screenSize(useScreen(size)), camera(settings)
{
    FakeMediaEngine::install();
    // The factory captures this stage, so the destructor has to clear it. device follows the
    // latest camera made, which lets a test change its settings between recordings.
    CaptureDevice::setFactory([this](QObject* parent) {
        auto* made = new TestPatternCamera(camera, parent);
        device = made;
        return made;
    });
    window.setRootViewController(new PlainScreen(QStringLiteral("首页")));
    window.show();
}

RecordingStage::~RecordingStage()
{
    // The screen goes and its pending work settles while the factory and the fake engine are still
    // in place.
    window.dismissPresented(false);
    harness.settle();
    CaptureDevice::setFactory({});
    FakeMediaEngine::uninstall();
    StatusBar::setHidden(false);
}

QSize RecordingStage::useScreen(QSize size)
{
    // A default QSize is -1 by -1 and not valid, so the profile keeps the size it has.
    if (size.isValid())
        DeviceProfile::setScreenSize(size);
    return DeviceProfile::screenSize();
}

void RecordingStage::open(RecordingViewController* recorder)
{
    screen = recorder ? recorder : new RecordingViewController;
    road = new NavigationController(screen);
    window.presentViewController(road, false);
    window.finishTransition();
    settle();
}

void RecordingStage::chooseMode(int type)
{
    // Modes count from 1 and the button list from 0: type 2 taps the button at index 1.
    driver.tap(screen->bottomPanel()->modeButtons().at(type - 1));
    harness.advance(20);
}

void RecordingStage::recordTapped(int tickCount)
{
    driver.tap(recordButton());
    ticks(tickCount);
    driver.tap(recordButton());
    settle();
}

void RecordingStage::recordHeld(int tickCount)
{
    PaintedButton* button = recordButton();
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    // These 300 ms use up the minimum press and are not recorded, so 200 ticks afterwards give a
    // 10-s segment.
    harness.advance(300);
    ticks(tickCount);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    settle();
}

bool RecordingStage::tapDelete()
{
    return driver.tap(screen->bottomPanel()->deleteButton());
}

bool RecordingStage::tapNext()
{
    return driver.tap(nextButton());
}

PaintedButton* RecordingStage::recordButton() const
{
    return screen->bottomPanel()->recordButton();
}

PaintedButton* RecordingStage::nextButton() const
{
    return screen->bottomPanel()->nextButton();
}

QString RecordingStage::timeText() const
{
    return screen->topBar()->timeLabel()->text();
}

QStringList RecordingStage::mergedFiles() const
{
    return QDir(RecordingPaths::videoFolder()).entryList({"*merge*.mp4"}, QDir::Files);
}

ClipPreviewViewController* RecordingStage::preview() const
{
    return road ? qobject_cast<ClipPreviewViewController*>(road->topViewController()) : nullptr;
}

bool RecordingStage::overlayShown() const
{
    return ProgressHUD::hudForView(screen) != nullptr;
}
