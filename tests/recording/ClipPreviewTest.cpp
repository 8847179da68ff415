/*
 * Runs the clip preview as the root of a navigation road, with a fake media engine in place of a
 * real one. It checks the player's place and source, goes on to the publish screen and compares
 * the inputs received there, then returns and checks that playback starts anew.
 */
#include "platform/media/FakeMediaEngine.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"
#include "playback/ListPlayerView.h"
#include "recording/ClipPreviewViewController.h"
#include "recording/PublishViewController.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

// The preview plays the clip in a square under the top, and hands its inputs on to the
// publish screen unchanged.
class ClipPreviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nextHandsTheInputsOnAndComingBackPlaysAfresh()
    {
        TestHarness harness;
        // Installed before the preview exists, so that the player it makes gets the fake engine.
        FakeMediaEngine::install();
        Window window;
        auto* preview = new ClipPreviewViewController;
        preview->setVideoUrl("file:///clips/a.mp4");
        preview->setComeFromActivityDetail(true);
        preview->setActivityId("70001");
        auto* road = new NavigationController(preview);
        window.setRootViewController(road);
        window.show();
        harness.settle();
        ScreenDriver driver(&window);
        QVERIFY(StatusBar::isHidden());
        QVERIFY(road->isNavigationBarHidden());
        QVERIFY(preview->player());
        // The square is as wide as the 375-point window and starts 64 points down.
        QCOMPARE(preview->player()->geometry(), QRect(0, 64, 375, 375));
        QCOMPARE(preview->player()->videoUrl(), QString("file:///clips/a.mp4"));

        QVERIFY(driver.tap("nextButton"));
        road->finishTransition();
        harness.settle();
        auto* publish = qobject_cast<PublishViewController*>(road->topViewController());
        QVERIFY(publish);
        QCOMPARE(publish->request().videoUrl, QString("file:///clips/a.mp4"));
        QVERIFY(publish->request().comeFromActivityDetail);
        QCOMPARE(publish->request().activityId, QString("70001"));
        // The preview gives up its player while the publish screen is on top.
        QVERIFY(!preview->player());
        QVERIFY(Analytics::entries().constLast().value("name") == QString("视频录制2下一步"));

        road->popViewController(false);
        harness.settle();
        // Exactly one player view means that coming back made a new one and left no old one
        // behind.
        QCOMPARE(preview->findChildren<ListPlayerView*>().size(), 1);
        QCOMPARE(preview->player()->player()->position(), 0.0);

        QVERIFY(driver.tap("backControl"));
        road->finishTransition();
        harness.settle();
        // The preview is the road's root, so the back control has nothing to pop and it stays on
        // top.
        QCOMPARE(road->topViewController(), preview);
        FakeMediaEngine::uninstall();
    }
};

LUMEKO_TEST(ClipPreviewTest)
#include "ClipPreviewTest.moc"
