#include "platform/foundation/Configuration.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/MediaProbe.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "recording/ClipPreviewViewController.h"
#include "recording/DeleteSegmentButton.h"
#include "recording/PaintedButton.h"
#include "recording/RecordingBottomPanel.h"
#include "recording/RecordingProgressBar.h"
#include "recording/SegmentRecorder.h"
#include "tests/recording/RecordingStage.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QUrl>
#include <utility>

namespace {
bool near(double a, double b)
{
    return qAbs(a - b) < 1e-9;
}

QColor colourOf(QWidget* view)
{
    return view->palette().color(QPalette::Window);
}
}

// Segments add up, the delete button takes the last one in two taps, and the next button
// follows the total.
class SegmentsAndDeleteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The record button on a freshly opened screen, pressed as a finger does: in the 15-s mode
    // a press records while it is held past 0.3 s; in the others a tap starts and a tap stops.
    // `touches` alternates how long the finger stays down and the pause after it, in ms.
    void aColdRecordButton_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("touches");
        QTest::addColumn<int>("segments");
        QTest::addColumn<double>("seconds");
        QTest::newRow("15 s, 0.1-s press") << 1 << QList<int>{100} << 0 << 0.0;
        QTest::newRow("15 s, 0.3-s press") << 1 << QList<int>{290} << 0 << 0.0;
        QTest::newRow("15 s, 1-s hold") << 1 << QList<int>{1000} << 1 << 0.7;
        QTest::newRow("60 s, tap, tap") << 2 << QList<int>{50, 1000, 50} << 1 << 1.05;
        QTest::newRow("5 min, tap, tap") << 3 << QList<int>{50, 500, 50} << 1 << 0.55;
    }
    void aColdRecordButton()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, touches);
        QFETCH(int, segments);
        QFETCH(double, seconds);
        RecordingStage stage;
        stage.open();
        if (mode != 1)
            stage.chooseMode(mode);
        PaintedButton* record = stage.recordButton();
        const QPoint button = record->mapTo(&stage.window, record->rect().center());
        const auto advance = [&stage](qint64 ms) { stage.harness.advance(ms); };
        for (qsizetype i = 0; i < touches.size(); i += 2) {
            stage.driver.hold(button, touches.at(i), advance);
            stage.harness.advance(touches.value(i + 1));
        }
        // Nothing goes on recording after the last release.
        stage.harness.advance(3000);
        stage.settle();
        SegmentRecorder* recorder = stage.screen->recorder();
        QCOMPARE(recorder->segmentCount(), segments);
        QVERIFY2(qAbs(recorder->totalDuration() - seconds) < 0.06,
                 qPrintable(QString::number(recorder->totalDuration())));
        QVERIFY(!record->isSelected());
    }

    void segmentsAddUpAndTheLastGoesInTwoTaps()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        for (int seconds : {2, 3, 4})
            stage.recordTapped(seconds * 20);
        SegmentRecorder* recorder = stage.screen->recorder();
        QCOMPARE(recorder->segmentCount(), 3);
        QVERIFY(near(recorder->totalDuration(), 9.0));
        QList<QWidget*> stretches = stage.screen->progressBar()->segmentViews();
        QCOMPARE(stretches.size(), 3);
        // 1-point gaps: each stretch starts where the one before ended before it lost a point.
        QCOMPARE(stretches[1]->x(), stretches[0]->width() + 1);
        QCOMPARE(stretches[2]->x(), stretches[1]->x() + stretches[1]->width() + 1);

        // The first tap only arms the button and turns the last stretch red.
        const QString lastFile = recorder->segments().last().fileUrl.toLocalFile();
        QVERIFY(stage.tapDelete());
        DeleteSegmentButton* button = stage.screen->bottomPanel()->deleteButton();
        QCOMPARE(button->styleValue(), int(DeleteSegmentButton::Armed));
        QCOMPARE(colourOf(stretches[2]), RecordingProgressBar::deleteColor());
        QVERIFY(!stage.screen->progressBar()->endMarker()->isVisible());
        QCOMPARE(recorder->segmentCount(), 3);
        QVERIFY(QFile::exists(lastFile));

        QVERIFY(stage.tapDelete());
        stage.settle();
        QCOMPARE(recorder->segmentCount(), 2);
        QVERIFY(near(recorder->totalDuration(), 5.0));
        QVERIFY(near(stage.screen->totalDuration(), 5.0));
        QVERIFY(!QFile::exists(lastFile));
        QCOMPARE(button->styleValue(), int(DeleteSegmentButton::Normal));
        QCOMPARE(stage.screen->progressBar()->segmentViews().size(), 2);

        for (int i = 0; i < 2; ++i) {
            QVERIFY(stage.tapDelete());
            QVERIFY(stage.tapDelete());
            stage.settle();
        }
        // Back to the ready state.
        QCOMPARE(recorder->segmentCount(), 0);
        QCOMPARE(stage.timeText(), QString("00:00"));
        QVERIFY(stage.driver.isShown(stage.screen->bottomPanel()->modeButtons().first()));
        QVERIFY(stage.driver.isShown(stage.screen->bottomPanel()->modeDot()));
        QVERIFY(stage.screen->bottomPanel()->albumButton()->isEnabled());
        QVERIFY(!button->isVisible());
        QVERIFY(!stage.nextButton()->isVisible());
        QCOMPARE(stage.screen->progressBar()->endMarker()->x(), 0);
    }

    void theNextButtonFollowsTheTotal()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        PaintedButton* next = stage.nextButton();
        QVERIFY(stage.driver.tap(stage.recordButton()));
        // The shown time is the Clock's: 2.95 s after 59 ticks, the shortest recording after 60.
        stage.ticks(59);
        QCOMPARE(stage.screen->totalDuration(), 2.95);
        QVERIFY(!next->isVisible());
        stage.ticks(1);
        QVERIFY(next->isVisible());
        QVERIFY(!next->isEnabled());
        QCOMPARE(next->imageName(), QString("1.5vluzhiwanchenghui.svg"));
        QVERIFY(stage.driver.tap(stage.recordButton()));
        QVERIFY(next->isVisible());
        QVERIFY(next->isEnabled());
        QCOMPARE(next->imageName(), QString("1.5vluzhiwanchenglan.svg"));
        QVERIFY(!stage.screen->bottomPanel()->albumButton()->isEnabled());
        stage.settle();
    }

    void nextPressedWhileTheSegmentFinishesMergesOnceAfterItsReport()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        stage.screen->setComeFromActivityDetail(true);
        stage.screen->setActivityId("70001");
        QVERIFY(stage.driver.tap(stage.recordButton()));
        stage.ticks(80);
        QVERIFY(stage.driver.tap(stage.recordButton()));
        // The file is still being written: the press waits for its report.
        QVERIFY(stage.tapNext());
        QVERIFY(stage.overlayShown());
        QCOMPARE(stage.mergedFiles().size(), 0);
        stage.settle();
        stage.settle();
        QVERIFY(!stage.overlayShown());
        QCOMPARE(stage.mergedFiles().size(), 1);
        ClipPreviewViewController* preview = stage.preview();
        QVERIFY(preview);
        QVERIFY(preview->videoUrl().startsWith("file://"));
        QVERIFY(preview->videoUrl().endsWith("merge.mp4"));
        QVERIFY(preview->comeFromActivityDetail());
        QCOMPARE(preview->activityId(), QString("70001"));
        QVERIFY(NotificationCenter::shared().postCount("mergeAndExporterror") == 0);

        // Back from the preview the segments are still there; a second merge makes a new file.
        stage.road->popViewController(false);
        stage.settle();
        QCOMPARE(stage.screen->recorder()->segmentCount(), 1);
        QVERIFY(stage.tapNext());
        stage.settle();
        stage.settle();
        QCOMPARE(stage.mergedFiles().size(), 2);
    }

    void aSegmentEndingWithAnErrorStillLetsNextMergeWhatWasRecorded()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        stage.recordTapped(80);
        stage.device->settings().failRecordings = true;
        QVERIFY(stage.driver.tap(stage.recordButton()));
        stage.ticks(20);
        QVERIFY(stage.driver.tap(stage.recordButton()));
        QVERIFY(stage.tapNext());
        stage.settle();
        stage.settle();
        // The failed segment is counted but has no file; the merge leaves it out.
        QCOMPARE(stage.screen->recorder()->segmentCount(), 2);
        QVERIFY(!stage.overlayShown());
        QVERIFY(stage.preview());
        QCOMPARE(stage.mergedFiles().size(), 1);
    }

    // A segment whose recording failed has no file. Deleting it still brings the time, the
    // buttons and the merged clip back in step with what is left, below the shortest recording
    // and at the limit alike.
    void deletingASegmentWithoutItsFileKeepsTheScreenInStep_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("goodTicks");
        QTest::addColumn<int>("failedTicks");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("nextAfter");
        QTest::newRow("60 s, down to under 3 s") << 2 << 50 << 30 << "00:04"
                                                 << "00:02" << false;
        QTest::newRow("60 s, down to 3.5 s") << 2 << 70 << 20 << "00:04"
                                             << "00:03" << true;
        QTest::newRow("15 s, from the limit") << 1 << 200 << 120 << "00:15"
                                              << "00:10" << true;
    }
    void deletingASegmentWithoutItsFileKeepsTheScreenInStep()
    {
        QFETCH(int, mode);
        QFETCH(int, goodTicks);
        QFETCH(int, failedTicks);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, nextAfter);
        RecordingStage stage;
        stage.open();
        const auto record = [&stage, mode](int ticks) {
            if (mode == 1)
                stage.recordHeld(ticks);
            else
                stage.recordTapped(ticks);
        };
        if (mode != 1)
            stage.chooseMode(mode);
        record(goodTicks);
        stage.device->settings().failRecordings = true;
        record(failedTicks);
        stage.device->settings().failRecordings = false;
        SegmentRecorder* recorder = stage.screen->recorder();
        QCOMPARE(recorder->segmentCount(), 2);
        QVERIFY(!QFile::exists(recorder->segments().last().fileUrl.toLocalFile()));
        QCOMPARE(stage.timeText(), before);
        // A failed segment past 3 s ends the recording as the limit does.
        QVERIFY(!stage.recordButton()->isEnabled());

        QVERIFY(stage.tapDelete());
        QVERIFY(stage.tapDelete());
        stage.settle();
        QCOMPARE(recorder->segmentCount(), 1);
        QVERIFY(near(recorder->totalDuration(), goodTicks * 0.05));
        QCOMPARE(stage.timeText(), after);
        QCOMPARE(stage.nextButton()->isVisible(), nextAfter);
        QCOMPARE(stage.nextButton()->isEnabled(), nextAfter);
        QVERIFY(stage.recordButton()->isEnabled());
        QVERIFY(!stage.screen->bottomPanel()->albumButton()->isEnabled());
        if (!nextAfter)
            return;
        // What is merged is what the screen counts.
        QVERIFY(stage.tapNext());
        stage.settle();
        stage.settle();
        QVERIFY(stage.preview());
        const std::optional<MediaInfo> merged = MediaProbe::probe(QUrl(stage.preview()->videoUrl()).toLocalFile());
        QVERIFY(merged);
        QVERIFY2(qAbs(merged->seconds() - goodTicks * 0.05) < 0.15, qPrintable(QString::number(merged->seconds())));
    }

    // The count runs from the moment the camera began the file: a main thread held up after
    // the tap hears of the start late, and the count still matches the file.
    void theCountMatchesTheFileWhenTheStartIsHeardLate()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        bool heldUp = false;
        connect(stage.recordButton(), &QPushButton::clicked, &stage.window, [&stage, &heldUp]() {
            if (std::exchange(heldUp, true))
                return;
            ManualClock& clock = stage.harness.clock();
            clock.setNow(clock.now().addMSecs(300));
        });
        stage.recordTapped(40);
        SegmentRecorder* recorder = stage.screen->recorder();
        QCOMPARE(recorder->segmentCount(), 1);
        const double counted = recorder->segments().first().duration;
        const std::optional<MediaInfo> file = MediaProbe::probe(recorder->segments().first().fileUrl.toLocalFile());
        QVERIFY(file);
        QVERIFY2(qAbs(file->seconds() - counted) < 0.11,
                 qPrintable(QString("counted %1, file %2").arg(counted).arg(file->seconds())));
        QVERIFY2(qAbs(counted - 2.3) < 0.06, qPrintable(QString::number(counted)));
        QCOMPARE(stage.timeText(), QString("00:02"));
    }

    void aFailedExportKeepsTheSegmentsAndOpensNoPreview()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        stage.recordTapped(80);
        Configuration::setOverride("merge/video_encoder", "no-such-encoder");
        QVERIFY(stage.tapNext());
        QVERIFY(stage.overlayShown());
        stage.settle();
        stage.settle();
        QVERIFY(!stage.overlayShown());
        QVERIFY(!stage.preview());
        QCOMPARE(stage.mergedFiles().size(), 0);
        QCOMPARE(NotificationCenter::shared().postCount("mergeAndExporterror"), 1);
        QCOMPARE(stage.screen->recorder()->segmentCount(), 1);
        QVERIFY(stage.nextButton()->isEnabled());

        // Nothing to merge: the same notice, at once.
        ProgressHUD::showHUDAddedTo(stage.screen, "努力处理中");
        SegmentRecorder empty;
        empty.mergeSegments();
        QCOMPARE(NotificationCenter::shared().postCount("mergeAndExporterror"), 2);
        stage.settle();
        QVERIFY(!stage.overlayShown());
        QVERIFY(!stage.preview());
    }
};

LUMEKO_TEST(SegmentsAndDeleteTest)
#include "SegmentsAndDeleteTest.moc"
