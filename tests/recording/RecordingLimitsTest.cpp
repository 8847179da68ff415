#include "recording/PaintedButton.h"
#include "recording/RecordingBottomPanel.h"
#include "recording/RecordingProgressBar.h"
#include "recording/SegmentRecorder.h"
#include "tests/recording/RecordingStage.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
// The recorder's own count after n ticks: a running sum of 0.05.
double countAfter(int ticks)
{
    double sum = 0;
    for (int i = 0; i < ticks; ++i)
        sum += 0.05;
    return sum;
}
}

// Each mode stops one uninterrupted segment by itself on the tick where the count reaches the
// limit, and then takes no further start.
class RecordingLimitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSegmentStopsOnTheTickThatReachesTheLimit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stopTick");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("scale");
        QTest::newRow("15 s, held") << 1 << 300 << "00:15" << 15.0;
        QTest::newRow("60 s") << 2 << 1201 << "01:00" << double(60.2f);
        QTest::newRow("5 min") << 3 << 6000 << "05:00" << 300.0;
    }
    void aSegmentStopsOnTheTickThatReachesTheLimit()
    {
        QFETCH(int, type);
        QFETCH(int, stopTick);
        QFETCH(QString, label);
        QFETCH(double, scale);
        TestPatternCamera::Settings camera = RecordingStage::smallCamera();
        camera.framesPerSecond = 2;
        camera.audio = false;
        RecordingStage stage(camera);
        stage.open();
        stage.chooseMode(type);
        PaintedButton* record = stage.recordButton();
        if (type == 1) {
            QTest::mousePress(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
            stage.harness.advance(300);
        } else {
            stage.driver.tap(record);
        }
        stage.ticks(stopTick - 1);
        QVERIFY(stage.device->isRecording());
        QVERIFY(stage.screen->isRecording());
        stage.ticks(1);
        QVERIFY(!stage.device->isRecording());
        QVERIFY(!stage.screen->isRecording());
        QCOMPARE(stage.screen->recorder()->currentDuration(), countAfter(stopTick));
        QCOMPARE(stage.timeText(), label);
        QVERIFY(!record->isEnabled());
        QVERIFY(stage.nextButton()->isEnabled() && stage.nextButton()->isVisible());
        QWidget* stretch = stage.screen->progressBar()->segmentViews().last();
        QCOMPARE(stretch->width(), qRound(countAfter(stopTick) / scale * 375));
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

    void aShortHoldRecordsNothingAndTapsDoNothingInTheHeldMode()
    {
        RecordingStage stage;
        stage.open();
        PaintedButton* record = stage.recordButton();
        QTest::mousePress(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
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
        QCOMPARE(stage.screen->progressBar()->minimumMark()->x(), int(375 / 300.0 * 3));
        stage.recordTapped(20);
        stage.chooseMode(2);
        QCOMPARE(stage.screen->videoType(), 3);
        QCOMPARE(stage.screen->recorder()->limit(), 300.0f);
    }
};

LUMEKO_TEST(RecordingLimitsTest)
#include "RecordingLimitsTest.moc"
