/*
 * Walks the recording road once for each screen size, from the empty recorder through two
 * segments, a deletion and the merge to the clip's preview, and saves a picture at each stop. The
 * checks only make sure that the road got that far; the pictures themselves are not compared with
 * anything.
 */
#include "platform/media/FakeMediaEngine.h"
#include "platform/media/FrameGrabber.h"
#include "recording/ClipPreviewViewController.h"
#include "tests/recording/RecordingStage.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

// Pictures of the recording road at both phone sizes, for people to look at.
class RecordingGrabsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grabTheRoad_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void grabTheRoad()
    {
        QFETCH(QSize, screen);
        const QString suffix = QStringLiteral("-%1x%2").arg(screen.width()).arg(screen.height());
        TestPatternCamera::Settings camera = SmallCamera::settings();
        camera.uprightSize = QSize(180, 320);
        RecordingStage stage(camera, screen);
        stage.open();
        TestHarness::grab(&stage.window, "recording-ready" + suffix);
        stage.chooseMode(2);
        // Ticks come 20 to the second, so this segment lasts 3.5 s and the next 2.5 s. Only the
        // first survives the deletion, which is why the player is later told 3.5.
        stage.recordTapped(70);
        stage.recordTapped(50);
        QVERIFY(stage.tapDelete());
        TestHarness::grab(&stage.window, "recording-delete-armed" + suffix);
        // The first tap only arms the deletion; this second one removes the last segment.
        QVERIFY(stage.tapDelete());
        stage.settle();
        QVERIFY(stage.tapNext());
        // The picture has to be taken before the next settle, which would let the merge finish and
        // the overlay go.
        QVERIFY(stage.overlayShown());
        TestHarness::grab(&stage.window, "recording-merging" + suffix);
        stage.settle();
        stage.settle();
        QVERIFY(stage.preview());
        stage.road->finishTransition();
        stage.settle();
        // The fake engine shows a frame of the merged clip, as the real one would.
        FakeMediaEngine::last()->becomeReady(3.5);
        FakeMediaEngine::last()->setBuffered(0, 3.5);
        FakeMediaEngine::last()->pushFrame(FrameGrabber::frameAt(QUrl(stage.preview()->videoUrl()).toLocalFile(), 0.5));
        stage.settle();
        TestHarness::grab(&stage.window, "clip-preview" + suffix);
    }
};

LUMEKO_TEST(RecordingGrabsTest)
#include "RecordingGrabsTest.moc"
