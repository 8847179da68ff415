#include "platform/foundation/Sandbox.h"
#include "platform/media/TestPatternWriter.h"
#include "platform/services/ImagePickerController.h"
#include "platform/ui/AlertCenter.h"
#include "recording/ClipPreviewViewController.h"
#include "recording/PaintedButton.h"
#include "recording/RecordingBottomPanel.h"
#include "tests/recording/RecordingStage.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

// A clip from the album is taken from 3 whole seconds up to 9 min 59 s; anything else is
// refused with the alert while the chooser stays open. The clip goes on as a copy in the
// sandbox's tmp.
class AlbumImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QDir().mkpath(stage.harness.home() + "/album");
        if (framesPerSecond > 0) {
            QVERIFY(TestPatternWriter::write(source, {QSize(16, 16), 0, seconds, framesPerSecond, true, false}));
        } else {
            QFile text(source);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a movie at all");
        }
        QVERIFY(stage.driver.tap(stage.screen->bottomPanel()->albumButton()));
        QVERIFY(ImagePickerController::isMoviePickerOpen());
        QVERIFY(ImagePickerController::chooseMovie(source));
        stage.settle();
        stage.settle();
        QCOMPARE(ImagePickerController::isMoviePickerOpen(), !taken);
        QCOMPARE(stage.preview() != nullptr, taken);
        const QList<AlertSpec> alerts = AlertCenter::shared().visible();
        if (!taken) {
            QCOMPARE(alerts.size(), 1);
            QCOMPARE(alerts.first().message, QString("请选择时间大于3秒小于10分钟的视频"));
            QVERIFY(QDir(Sandbox::tmp()).entryList({"trim.*"}).isEmpty());
            return;
        }
        QVERIFY(alerts.isEmpty());
        const QString url = stage.preview()->videoUrl();
        QVERIFY(url.startsWith("file://" + Sandbox::tmp() + "/trim."));
        QVERIFY(url.endsWith(".mp4"));
        QVERIFY(QFile::exists(QUrl(url).toLocalFile()));
        QVERIFY(QFile::exists(source));
    }

    void theAlbumWorksOnlyWithoutSegments()
    {
        RecordingStage stage;
        stage.open();
        stage.chooseMode(2);
        stage.recordTapped(20);
        QVERIFY(!stage.screen->bottomPanel()->albumButton()->isEnabled());
        QCOMPARE(stage.screen->bottomPanel()->albumButton()->titleColor(), QString("#dfdfdf"));
        stage.driver.tap(stage.screen->bottomPanel()->albumButton());
        QVERIFY(!ImagePickerController::isMoviePickerOpen());
    }
};

LUMEKO_TEST(AlbumImportTest)
#include "AlbumImportTest.moc"
