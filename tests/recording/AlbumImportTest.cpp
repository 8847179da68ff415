/*
 * Follows a clip from the album to the preview screen, and the refusals on the way.
 * TestPatternWriter makes the clips, which are then either given straight to
 * ImagePickerController::chooseMovie or picked by a tap on a row of the AlbumChooser. The outcome
 * is read in three places: whether the picker is still open, whether the stage has a preview, and
 * which alerts AlertCenter shows. The album button also depends on the recorder and is usable
 * while no segment exists.
 */
#include "platform/foundation/Sandbox.h"
#include "platform/media/TestPatternWriter.h"
#include "platform/services/AlbumChooser.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AlertView.h"
#include "recording/ClipPreviewViewController.h"
#include "recording/DeleteSegmentButton.h"
#include "recording/PaintedButton.h"
#include "recording/RecordingBottomPanel.h"
#include "recording/SegmentRecorder.h"
#include "tests/recording/RecordingStage.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

// A clip from the album is taken from 3 whole seconds up to 9 min 59 s; anything else is
// refused with the alert while the chooser stays open. The clip goes on as a copy in the
// sandbox's tmp.
class AlbumImportTest : public QObject {
    Q_OBJECT
private:
    // Taps the row of one clip as a finger would. When the name fits no row or several, it returns
    // false without a tap, so callers have to check the result.
    static bool tapRow(RecordingStage& stage, QListWidget* list, const QString& name)
    {
        // A row's text goes on after the file name with a newline and the date, so the name can be
        // matched as a prefix but not as the whole text.
        const QList<QListWidgetItem*> rows = list->findItems(name, Qt::MatchStartsWith);
        if (rows.size() != 1)
            return false;
        const QRect row = list->visualItemRect(rows.first());
        // visualItemRect is in viewport coordinates, so the point is mapped from the viewport and
        // not from the list, whose frame could shift it.
        stage.driver.tapAt(list->viewport()->mapTo(&stage.window, row.center()));
        stage.settle();
        stage.settle();
        return true;
    }
    static void grab(RecordingStage& stage, const QString& name) { TestHarness::grab(&stage.window, name); }

private Q_SLOTS:
    // Both limits are tried from either side: 2.9 s has 2 whole seconds and falls short of 3,
    // while 600 s is one second past the longest clip taken. The long clips run at 1 frame a
    // second, so 599 frames are enough where 10 a second would need 5990. A rate of 0 marks the
    // row that gets a text file.
    void clipsAreTakenByTheirWholeSeconds_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("framesPerSecond");
        QTest::addColumn<bool>("taken");
        QTest::newRow("2.9 s") << 2.9 << 10 << false;
        QTest::newRow("3.0 s") << 3.0 << 10 << true;
        QTest::newRow("599 s") << 599.0 << 1 << true;
        QTest::newRow("600 s") << 600.0 << 1 << false;
        QTest::newRow("no movie") << 0.0 << 0 << false;
    }
    void clipsAreTakenByTheirWholeSeconds()
    {
        QFETCH(double, seconds);
        QFETCH(int, framesPerSecond);
        QFETCH(bool, taken);
        RecordingStage stage;
        stage.open();
        const QString source = stage.harness.home() + "/album/clip.mp4";
        // Neither opening a QFile nor writing to it creates folders, so the path has to exist
        // first.
        QDir().mkpath(stage.harness.home() + "/album");
        if (framesPerSecond > 0) {
            QVERIFY(TestPatternWriter::write(source, {QSize(16, 16), 0, seconds, framesPerSecond, true, false}));
        } else {
            // The name still ends in .mp4, so the refusal has to come from the content and not
            // from the extension.
            QFile text(source);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a movie at all");
        }
        QVERIFY(stage.driver.tap(stage.screen->bottomPanel()->albumButton()));
        QVERIFY(ImagePickerController::isMoviePickerOpen());
        // This is true for refused clips as well: it tells that the pick was delivered, and the
        // verdict shows in the checks below.
        QVERIFY(ImagePickerController::chooseMovie(source));
        stage.settle();
        stage.settle();
        // A refused clip leaves the picker open and no preview, a taken one the reverse; a mix of
        // the two fails one of these lines.
        QCOMPARE(ImagePickerController::isMoviePickerOpen(), !taken);
        QCOMPARE(stage.preview() != nullptr, taken);
        const QList<AlertSpec> alerts = AlertCenter::shared().visible();
        if (!taken) {
            QCOMPARE(alerts.size(), 1);
            QCOMPARE(alerts.first().message, QString("请选择时间大于3秒小于10分钟的视频"));
            // A refusal must leave no copy behind in tmp. The test ends here for it, because the
            // rest reads preview(), which is null in that case.
            QVERIFY(QDir(Sandbox::tmp()).entryList({"trim.*"}).isEmpty());
            return;
        }
        QVERIFY(alerts.isEmpty());
        const QString url = stage.preview()->videoUrl();
        QVERIFY(url.startsWith("file://" + Sandbox::tmp() + "/trim."));
        QVERIFY(url.endsWith(".mp4"));
        QVERIFY(QFile::exists(QUrl(url).toLocalFile()));
        // The source is copied, not moved, so the user's own clip has to be where it was.
        QVERIFY(QFile::exists(source));
    }

    // The album opens in the phone window, all of it in view and in Chinese; a refused clip shows
    // the alert over it with nothing above, and the album is there again for another pick.
    void theAlbumOpensInTheWindowAndARefusalShowsTheAlertAlone_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375 x 667") << QSize(375, 667);
        QTest::newRow("320 x 480") << QSize(320, 480);
    }
    void theAlbumOpensInTheWindowAndARefusalShowsTheAlertAlone()
    {
        QFETCH(QSize, screen);
        RecordingStage stage(SmallCamera::settings(), screen);
        stage.open();
        // Comes before the tap on the album button, because that tap has to bring up the
        // AlbumChooser which the test then looks for.
        ImagePickerController::showChooserForTesting();
        const QString album = Sandbox::album();
        // 2.9 s is below the limit and 4.0 s above it, so one album gives both a refusal and a
        // success.
        QVERIFY(TestPatternWriter::write(album + "/short.mp4", {QSize(16, 16), 0, 2.9, 10, true, false}));
        QVERIFY(TestPatternWriter::write(album + "/long.mp4", {QSize(16, 16), 0, 4.0, 10, true, false}));
        // A file with an image's name lies beside the clips; the row count of 2 below shows that
        // it is not listed.
        QFile photo(album + "/photo.png");
        QVERIFY(photo.open(QIODevice::WriteOnly));
        QVERIFY(stage.driver.tap(stage.screen->bottomPanel()->albumButton()));
        stage.settle();

        auto* chooser = stage.driver.find<AlbumChooser>("albumChooser");
        QVERIFY(ScreenDriver::isShown(chooser));
        QCOMPARE(chooser->geometry(), stage.window.rect());
        QListWidget* list = chooser->list();
        QCOMPARE(list->count(), 2);
        // Month and day may have one digit or two, while hour and minute need two. The anchors
        // hold the whole text to this form, so a date in another language or with seconds added
        // does not match.
        static const QRegularExpression day(QStringLiteral("^\\d{4}年\\d{1,2}月\\d{1,2}日 \\d\\d:\\d\\d$"));
        for (int i = 0; i < list->count(); ++i) {
            const QRect row = list->visualItemRect(list->item(i));
            // The x is set to 0 and the width kept, so this checks that each row's full height is
            // in view and that its width fits the viewport.
            QVERIFY(list->viewport()->rect().contains(QRect(0, row.y(), row.width(), row.height())));
            // section('\n', 1) gives everything after the first newline, which leaves out the file
            // name.
            QVERIFY(day.match(list->item(i)->text().section('\n', 1)).hasMatch());
        }
        QCOMPARE(stage.driver.text("albumTitle"), QString("视频"));
        QCOMPARE(stage.driver.text("albumCancel"), QString("取消"));
        grab(stage, QStringLiteral("album-%1x%2").arg(screen.width()).arg(screen.height()));

        QVERIFY(tapRow(stage, list, "short.mp4"));
        QCOMPARE(AlertCenter::shared().visible().size(), 1);
        QCOMPARE(AlertCenter::shared().visible().first().message, QString("请选择时间大于3秒小于10分钟的视频"));
        QWidget* alert = stage.window.alertView();
        QVERIFY(ScreenDriver::isShown(alert));
        // childAt finds the topmost child at the alert's centre. It has to belong to the alert, or
        // something else lies over it.
        QVERIFY(alert->isAncestorOf(stage.window.childAt(alert->mapTo(&stage.window, alert->rect().center()))));
        // The phone window may be the one visible top-level widget, so neither the chooser nor the
        // alert can be a window of its own. On failure the object name tells which widget it was.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(top == &stage.window || !top->isVisible(), qPrintable(top->objectName()));
        QVERIFY(stage.preview() == nullptr);
        grab(stage, QStringLiteral("album-refused-%1x%2").arg(screen.width()).arg(screen.height()));

        // The alert goes without a press of its button, and the test does not reopen the album:
        // the chooser has to come back into view by itself.
        AlertCenter::shared().dismissAll();
        stage.settle();
        QVERIFY(ScreenDriver::isShown(chooser));
        QVERIFY(tapRow(stage, list, "long.mp4"));
        // The preview comes in with a transition, which has to be over before the screen is looked
        // at.
        stage.window.finishTransition();
        QVERIFY(stage.preview());
        QVERIFY(!ImagePickerController::isMoviePickerOpen());
        // Looked up afresh, since the pointer found earlier need not be valid once the picker has
        // closed.
        QVERIFY(!ScreenDriver::isShown(stage.driver.find<AlbumChooser>("albumChooser")));
    }

    // The user refused the camera: the alert says so, a press of the record button records
    // nothing and takes nothing away, and a clip still comes from the album.
    void aRefusedCameraLeavesTheAlbumUsable_data()
    {
        // Mode 1 is recorded by holding the button and mode 2 by tapping it, so both ways of
        // starting are tried against the refused camera.
        QTest::addColumn<int>("mode");
        QTest::newRow("15 s, held") << 1;
        QTest::newRow("60 s, tapped") << 2;
    }
    void aRefusedCameraLeavesTheAlbumUsable()
    {
        QFETCH(int, mode);
        TestPatternCamera::Settings camera = SmallCamera::settings();
        // The refusal is part of the settings, so it has to be set before the stage is built with
        // them.
        camera.refusal = TestPatternCamera::Refusal::Camera;
        RecordingStage stage(camera);
        stage.open();
        stage.settle();
        QCOMPARE(AlertCenter::shared().visible().size(), 1);
        QVERIFY(AlertCenter::shared().visible().first().message.endsWith("访问您的相机"));
        QVERIFY(stage.driver.tapAlertButton("取消"));
        stage.settle();
        // The screen opens in mode 1, so just the other mode has to be chosen.
        if (mode != 1)
            stage.chooseMode(mode);
        if (mode == 1)
            stage.recordHeld(40);
        else
            stage.recordTapped(40);
        // A segment would switch the album button off, so the count of 0 is also what keeps the
        // way to the album open below.
        QCOMPARE(stage.screen->recorder()->segmentCount(), 0);
        QCOMPARE(stage.timeText(), QString("00:00"));
        QVERIFY(!stage.recordButton()->isSelected());
        QVERIFY(!stage.screen->bottomPanel()->deleteButton()->isVisible());
        QVERIFY(ScreenDriver::isShown(stage.screen->bottomPanel()->modeButtons().first()));
        QVERIFY(stage.screen->bottomPanel()->albumButton()->isEnabled());

        ImagePickerController::showChooserForTesting();
        // 4.0 s is within the limits, so no alert about the length may join in; the last check
        // expects none at all.
        QVERIFY(TestPatternWriter::write(Sandbox::album() + "/clip.mp4", {QSize(16, 16), 0, 4.0, 10, true, false}));
        QVERIFY(stage.driver.tap(stage.screen->bottomPanel()->albumButton()));
        stage.settle();
        auto* chooser = stage.driver.find<AlbumChooser>("albumChooser");
        QVERIFY(ScreenDriver::isShown(chooser));
        QVERIFY(tapRow(stage, chooser->list(), "clip.mp4"));
        stage.window.finishTransition();
        QVERIFY(stage.preview());
        QVERIFY(AlertCenter::shared().visible().isEmpty());
    }

    // A single segment is enough to turn the album off, in the button's colour as well as in its
    // effect.
    void theAlbumWorksOnlyWithoutSegments()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        stage.recordTapped(20);
        QVERIFY(!stage.screen->bottomPanel()->albumButton()->isEnabled());
        QCOMPARE(stage.screen->bottomPanel()->albumButton()->titleColor(), QString("#dfdfdf"));
        // The result of this tap is left unchecked because the button is disabled; what counts is
        // that no picker opens.
        stage.driver.tap(stage.screen->bottomPanel()->albumButton());
        QVERIFY(!ImagePickerController::isMoviePickerOpen());
    }
};

LUMEKO_TEST(AlbumImportTest)
#include "AlbumImportTest.moc"
