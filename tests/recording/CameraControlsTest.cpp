/*
 * Checks how the recording screen answers to its surroundings: a refused input, a change of
 * camera, a torch that is there or not, and the app leaving the foreground. The tests build a
 * RecordingStage, some with changed TestPatternCamera settings, and compare the buttons, the
 * recorder's own state and the device, which can differ from one another. Recording time passes in
 * ticks. UrlOpener and AppLifecycle are shared by the process, which is why the tests that use
 * them also reset them.
 */
#include "platform/services/UrlOpener.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/StatusBar.h"
#include "recording/DeleteSegmentButton.h"
#include "recording/PaintedButton.h"
#include "recording/RecordingBottomPanel.h"
#include "recording/RecordingPaths.h"
#include "recording/RecordingTopBar.h"
#include "recording/SegmentRecorder.h"
#include "tests/recording/RecordingStage.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

// The camera's inputs, its switch and torch, and leaving the app while recording.
class CameraControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRefusedInputShowsTheSettingsAlert_data()
    {
        // The enum goes through the table as an int, which QTest can store without a metatype
        // declaration, and is cast back before use.
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("message");
        QTest::newRow("camera") << int(TestPatternCamera::Refusal::Camera)
                                << "您可以进入系统“设置”>“隐私”>“相机”允许“卢米可”访问您的相机";
        QTest::newRow("microphone") << int(TestPatternCamera::Refusal::Microphone)
                                    << "您可以进入系统“设置”>“隐私”>“相机”允许“卢米可”访问您的麦克风";
    }
    void aRefusedInputShowsTheSettingsAlert()
    {
        QFETCH(int, refusal);
        QFETCH(QString, message);
        TestPatternCamera::Settings camera = SmallCamera::settings();
        camera.refusal = TestPatternCamera::Refusal(refusal);
        RecordingStage stage(camera);
        // Clears what earlier tests have opened, since the settings URL is expected below as the
        // sole entry.
        UrlOpener::shared().resetForTesting();
        stage.open();
        const QList<AlertSpec> alerts = AlertCenter::shared().visible();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first().message, message);
        QCOMPARE(alerts.first().buttons, (QStringList{"设置", "取消"}));
        QVERIFY(AlertCenter::shared().pressTitle("设置"));
        QCOMPARE(UrlOpener::shared().openedURLs(), QList<QUrl>{UrlOpener::settingsURL()});
        // Recording then makes nothing, and the album still works.
        stage.chooseMode(2);
        // The button still takes the tap, so the missing recording after 20 ticks is the
        // recorder's doing and not that of a blocked button.
        QVERIFY(stage.driver.tap(stage.recordButton()));
        stage.ticks(20);
        QVERIFY(!stage.device->isRecording());
        // QCOMPARE gives doubles a relative tolerance, which shrinks to nothing at 0, so just an
        // exact 0.0 passes.
        QCOMPARE(stage.screen->recorder()->totalDuration(), 0.0);
    }

    void theFrontCameraTakesTheFlashAway()
    {
        TestPatternCamera::Settings camera = SmallCamera::settings();
        // The torch has to be asked for in the settings; withoutATorchTheRequestIsOnlyKept covers
        // a stage without one.
        camera.torch = true;
        RecordingStage stage(camera);
        stage.open();
        RecordingTopBar* bar = stage.screen->topBar();
        QVERIFY(stage.driver.tap(bar->flashButton()));
        QVERIFY(bar->flashButton()->isSelected());
        QCOMPARE(bar->flashButton()->imageName(), QString("1.5vshanguangdeng.svg"));
        QVERIFY(stage.device->torchOn());
        QVERIFY(stage.driver.tap(bar->switchButton()));
        QVERIFY(!bar->flashButton()->isSelected());
        QVERIFY(!bar->flashButton()->isEnabled());
        QVERIFY(!stage.device->torchOn());
        QVERIFY(stage.device->usingFrontCamera());
        QVERIFY(stage.driver.tap(bar->switchButton()));
        QVERIFY(bar->flashButton()->isEnabled());
        QVERIFY(!stage.device->usingFrontCamera());

        // Leaving the screen puts the torch out.
        QVERIFY(stage.driver.tap(bar->flashButton()));
        QVERIFY(stage.screen->recorder()->isTorchOn());
        // Plays the screen's disappearance by hand, where begin and end belong together as a pair.
        // The flash was turned on again just before, so there is something to put out.
        stage.screen->beginAppearance(false, false);
        stage.screen->endAppearance();
        QVERIFY(!bar->flashButton()->isSelected());
        QVERIFY(!stage.screen->recorder()->isTorchOn());
        QVERIFY(!StatusBar::isHidden());
    }

    void withoutATorchTheRequestIsOnlyKept()
    {
        RecordingStage stage;
        stage.open();
        QVERIFY(stage.driver.tap(stage.screen->topBar()->flashButton()));
        // The recorder's isTorchOn is what the user asked for and the device's torchOn is the lamp
        // itself; without a torch the two differ.
        QVERIFY(stage.screen->recorder()->isTorchOn());
        QVERIFY(!stage.device->torchOn());
    }

    void leavingTheAppStopsTheSegment()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        QVERIFY(stage.driver.tap(stage.recordButton()));
        stage.ticks(80);
        AppLifecycle::shared().resignActive();
        // These checks come before settle, so the device, the screen and the buttons all have to
        // change within resignActive itself.
        QVERIFY(!stage.device->isRecording());
        QVERIFY(!stage.screen->isRecording());
        QVERIFY(!stage.recordButton()->isSelected());
        QVERIFY(stage.screen->topBar()->closeButton()->isVisible());
        QVERIFY(stage.nextButton()->isEnabled());
        QCOMPARE(stage.screen->bottomPanel()->deleteButton()->styleValue(), int(DeleteSegmentButton::Normal));
        stage.settle();
        // Puts the shared lifecycle back so that the next test does not start in an app that has
        // resigned.
        AppLifecycle::shared().resetForTesting();
        // The segment that was cut off is kept and counts like one that the user stopped.
        QCOMPARE(stage.screen->recorder()->segmentCount(), 1);
    }

    void segmentsStartedInOneSecondGetTheirOwnFiles()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        stage.recordTapped(4);
        stage.recordTapped(4);
        const QList<RecordedSegment>& segments = stage.screen->recorder()->segments();
        QCOMPARE(segments.size(), 2);
        QVERIFY(segments[0].fileUrl != segments[1].fileUrl);
        // Both names begin with the same 14 characters, so these cannot tell the files apart. The
        // _1 on the second does, and without it the second recording would get the name of the
        // first.
        QVERIFY(segments[1].fileUrl.fileName().endsWith("_1.mp4"));
        QCOMPARE(segments[1].fileUrl.fileName().left(14), segments[0].fileUrl.fileName().left(14));
    }
};

LUMEKO_TEST(CameraControlsTest)
#include "CameraControlsTest.moc"
