/*
 * Runs the recorder up to the limit of each mode and checks that it stops there by itself, with
 * the right duration, label and bar width. Time is moved by the test in ticks of 50 ms, so the
 * stop can be pinned to a single tick. Further tests cover late ticks, holds that are too short
 * and the rule that the mode is fixed once something is recorded.
 */
#include "platform/media/MediaProbe.h"
#include "recording/PaintedButton.h"
#include "recording/RecordingBottomPanel.h"
#include "recording/RecordingProgressBar.h"
#include "recording/SegmentRecorder.h"
#include "tests/recording/RecordingStage.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

// Each mode stops one uninterrupted segment by itself when the Clock time since it began
// reaches the limit, and then takes no further start; late ticks change nothing of that.
class RecordingLimitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSegmentStopsOnTheTickThatReachesTheLimit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stopTick");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("scale");
        // The stop tick is the limit in seconds times 20, so 15 s gives 300.
        QTest::newRow("15 s, held") << 1 << 300 << "00:15" << 15.0;
        // The bar of this mode spans 60.2 s, so a full minute covers 60 / 60.2 * 375, rounded to
        // 374 of 375 pixels. The value passes through float to carry the same rounding.
        QTest::newRow("60 s") << 2 << 1200 << "01:00" << double(60.2f);
        QTest::newRow("5 min") << 3 << 6000 << "05:00" << 300.0;
    }
    void aSegmentStopsOnTheTickThatReachesTheLimit()
    {
        QFETCH(int, type);
        QFETCH(int, stopTick);
        QFETCH(QString, label);
        QFETCH(double, scale);
        TestPatternCamera::Settings camera = SmallCamera::settings();
        // Few frames and no sound keep the five-minute row cheap to record.
        camera.framesPerSecond = 2;
        camera.audio = false;
        RecordingStage stage(camera);
        stage.open();
        stage.chooseMode(type);
        PaintedButton* record = stage.recordButton();
        // Mode 1 records while the button is held and starts after 300 ms; the other modes start
        // on a tap.
        if (type == 1) {
            QTest::mousePress(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
            stage.harness.advance(300);
        } else {
            stage.driver.tap(record);
        }
        // One tick short of the limit both the device and the screen must still be recording, so
        // the next tick is the one that stops them.
        stage.ticks(stopTick - 1);
        QVERIFY(stage.device->isRecording());
        QVERIFY(stage.screen->isRecording());
        stage.ticks(1);
        QVERIFY(!stage.device->isRecording());
        QVERIFY(!stage.screen->isRecording());
        QCOMPARE(stage.screen->recorder()->currentDuration(), (stopTick / 20.0));
        QCOMPARE(stage.timeText(), label);
        QVERIFY(!record->isEnabled());
        QVERIFY(stage.nextButton()->isEnabled() && stage.nextButton()->isVisible());
        QWidget* stretch = stage.screen->progressBar()->segmentViews().last();
        QCOMPARE(stretch->width(), qRound((stopTick / 20.0) / scale * 375));
        // The finger lifts only after the recorder has stopped by itself, and this must not add a
        // second segment.
        if (type == 1)
            QTest::mouseRelease(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        stage.settle();
        QCOMPARE(stage.screen->recorder()->segmentCount(), 1);

        // A start at the limit does nothing and reports nothing.
        stage.screen->recorder()->startRecording(QUrl::fromLocalFile(stage.harness.home() + "/x.mp4"));
        stage.ticks(10);
        stage.settle();
        QVERIFY(!stage.device->isRecording());
        QCOMPARE(stage.screen->progressBar()->segmentViews().size(), 1);
        QCOMPARE(stage.screen->recorder()->segmentCount(), 1);
    }

    void lateTicksStillStopAHeldRecordingAtTheLimit()
    {
        TestPatternCamera::Settings camera = SmallCamera::settings();
        camera.framesPerSecond = 10;
        camera.audio = false;
        RecordingStage stage(camera);
        stage.open();
        PaintedButton* record = stage.recordButton();
        QTest::mousePress(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        stage.harness.advance(300);
        QVERIFY(stage.screen->isRecording());
        // A busy machine: every tick comes 20 ms late, so they are 70 ms apart.
        stage.harness.clock().setLateness(20);
        qint64 held = 0;
        // The bound of 20000 ms ends the loop even if the recording never stops.
        while (stage.device->isRecording() && held < 20000) {
            stage.harness.advance(70);
            held += 70;
        }
        stage.harness.clock().setLateness(0);
        QTest::mouseRelease(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        stage.settle();
        // Steps of 70 ms first pass 15000 at the 215th, which is 15050; one step more would be
        // 15120 and fail.
        QVERIFY2(held <= 15100, qPrintable(QString::number(held)));
        SegmentRecorder* recorder = stage.screen->recorder();
        QCOMPARE(recorder->segmentCount(), 1);
        // The duration is exactly the limit, although the tick that notices it comes later.
        QCOMPARE(recorder->segments().first().duration, 15.0);
        QCOMPARE(recorder->totalDuration(), 15.0);
        QCOMPARE(stage.timeText(), QString("00:15"));
        const std::optional<MediaInfo> file = MediaProbe::probe(recorder->segments().first().fileUrl.toLocalFile());
        QVERIFY(file);
        // At ten frames a second the file may differ from the limit by less than one frame.
        QVERIFY2(qAbs(file->seconds() - 15.0) < 0.1, qPrintable(QString::number(file->seconds())));
    }

    void aShortHoldRecordsNothingAndTapsDoNothingInTheHeldMode()
    {
        RecordingStage stage;
        stage.open();
        PaintedButton* record = stage.recordButton();
        QTest::mousePress(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        // One millisecond less than the hold that starts a recording in the tests above.
        stage.harness.advance(299);
        QTest::mouseRelease(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        stage.ticks(20);
        QVERIFY(!stage.screen->isRecording());
        QVERIFY(!stage.device->isRecording());
        // A tap action left over from a tap mode is ignored back in the 15-s mode.
        stage.chooseMode(2);
        stage.chooseMode(1);
        QVERIFY(stage.driver.tap(record));
        stage.ticks(20);
        QVERIFY(!stage.screen->isRecording());
        QCOMPARE(stage.screen->recorder()->segmentCount(), 0);
        QCOMPARE(stage.screen->recorder()->limit(), 15.0f);
    }

    void modesChangeOnlyBeforeAnythingIsRecorded()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(3);
        QCOMPARE(stage.screen->videoType(), 3);
        // The mark stands at 3 s on a bar of 300 s: 375 / 300 * 3 is 3.75, cut to 3.
        QCOMPARE(stage.screen->progressBar()->minimumMark()->x(), int(375 / 300.0 * 3));
        // One second of recording is enough to fix the mode, so the choice that follows changes
        // neither the type nor the limit.
        stage.recordTapped(20);
        stage.chooseMode(2);
        QCOMPARE(stage.screen->videoType(), 3);
        QCOMPARE(stage.screen->recorder()->limit(), 300.0f);
    }
};

LUMEKO_TEST(RecordingLimitsTest)
#include "RecordingLimitsTest.moc"
