/*
 * Breaks a load in three places, at the server, in the comment command and in the media engine,
 * and checks that one tap by the user repeats just what failed. Each test first lets the failure
 * settle, then removes its cause, and only then taps. Alerts raised by failed requests are closed
 * in between, before the footer is tapped.
 */
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/RefreshFooter.h"
#include "playback/InlinePlayerView.h"
#include "playback/PlayerLoadingSign.h"
#include "playback/VideoDetailTableViewCell.h"
#include "playback/VideoFailedView.h"
#include "tests/playback/DetailStage.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>

namespace {
// Presses the first button until no alert is left. The loop relies on each press taking an alert
// out of the visible list.
void closeAlerts()
{
    while (!AlertCenter::shared().visible().isEmpty())
        AlertCenter::shared().press(0);
}
}

// What a failed load says and how the user asks again.
class FailedLoadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aVideoOpenedWhileTheServerWasDownLoadsOnAFooterTap()
    {
        DetailStage stage;
        // The port is noted before the stop, so the server can come back at the same address as
        // before.
        const quint16 port = stage.server().port();
        stage.server().stop();
        QVERIFY(stage.open("30001", false));
        // A stopped server sends no replies to wait for, so the test waits until no request is
        // under way.
        QVERIFY(stage.harness.waitFor([]() { return TestHarness::requestsUnderWay() == 0; }));
        stage.harness.settle();
        QVERIFY(!stage.screen->videoIsOk());
        closeAlerts();

        QVERIFY(stage.server().start(port));
        auto* footer = stage.driver.find<RefreshFooter>("refreshFooter");
        QVERIFY(footer && ScreenDriver::isShown(footer));
        QCOMPARE(footer->stateLabel()->text(), QString("点击或上拉加载更多"));
        QVERIFY(stage.driver.tap(footer));
        QVERIFY(stage.harness.waitForReplies("getvideoinfo"));
        QVERIFY(stage.harness.waitFor([&]() { return stage.screen->videoIsOk() && stage.cell(); }));
        QVERIFY(stage.harness.waitForReplies("getusercommentinfo"));
        stage.harness.settle();
        // The attempt made during the stop never reached the server, so only the one caused by the
        // tap is counted.
        QCOMPARE(stage.server().count("getvideoinfo"), 1);
        QCOMPARE(footer->state(), RefreshState::Idle);
        TestHarness::grab(&stage.window, "detail-after-failed-first-load");
    }

    void aFailedFirstCommentPageIsAskedAgainNotSkipped()
    {
        DetailStage stage;
        stage.server().failCommand("getusercommentinfo");
        QVERIFY(stage.open("30001", false));
        QVERIFY(stage.harness.waitForReplies("getusercommentinfo"));
        stage.harness.settle();
        closeAlerts();
        // The failure rule is lifted before the tap, otherwise the second request would fail as
        // well.
        stage.server().clearOverrides();
        auto* footer = stage.driver.find<RefreshFooter>("refreshFooter");
        QVERIFY(stage.driver.tap(footer));
        // The count includes the failed reply, so the repeated request is the second.
        QVERIFY(stage.harness.waitForReplies("getusercommentinfo", 2));
        stage.harness.settle();
        const auto asked = stage.server().last("getusercommentinfo");
        // The page index may only move on after a page has arrived; asking for page 1 here would
        // lose the first comments.
        QCOMPARE(asked->envelope.value("info").toMap().value("page_index").toString(), QString("0"));
    }

    void aFailingPlayerSaysSoAndATapTriesAgain()
    {
        DetailStage stage;
        QVERIFY(stage.open("30001"));
        QVERIFY(stage.driver.tap(stage.cell()->videoView()));
        stage.harness.settle();
        InlinePlayerView* player = stage.window.findChild<InlinePlayerView*>();
        QVERIFY(player);
        FakeMediaEngine* engine = FakeMediaEngine::last();
        // Opening counts are compared with this starting value, because the tap on the video has
        // already made the engine open.
        const int opened = engine->openCount();
        engine->fail();
        stage.harness.settle();
        QVERIFY(player->failedView() && ScreenDriver::isShown(player->failedView()));
        QCOMPARE(player->failedView()->textLabel()->text(), QString("视频加载失败"));
        QVERIFY(!player->loaderTips()->isVisible());
        TestHarness::grab(&stage.window, "detail-player-failed");

        QVERIFY(stage.driver.tap(player->failedView()));
        stage.harness.settle();
        // The retry opens the same engine exactly once more and does not build a second one.
        QCOMPARE(engine->openCount(), opened + 1);
        QVERIFY(!player->failedView()->isVisible());
        QVERIFY(engine->isPlaying());
        engine->becomeReady(5);
        stage.harness.settle();
        QVERIFY(!player->failedView()->isVisible());
    }
};

LUMEKO_TEST(FailedLoadsTest)
#include "FailedLoadsTest.moc"
