/*
 * Checks the inline video player with a fake engine in place of real playback. A test puts a
 * player on the stage's host view, takes the engine from the stage, gives it a duration with
 * becomeReady and then mixes taps, engine events and stage.advance, which moves time on by a
 * number of milliseconds. Fades and moves need such an advance before their end values can be
 * read, while play state and notifications are often checked at once. Notification counts come
 * from the shared centre, so they must start at zero for each test.
 */
#include "playback/InlinePlayerView.h"
#include "playback/PlayerButton.h"
#include "playback/PlayerLoadingSign.h"
#include "playback/ViewAlpha.h"
#include "tests/playback/PlayerStage.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <cmath>

namespace {
// The player begins to play on construction, so a test finds a running engine on the stage
// straight after this call. The host becomes its parent, and raise puts it above its siblings so
// that taps reach it.
InlinePlayerView* inlinePlayerOn(PlayerStage& stage,
                                 const QString& address = QStringLiteral("http://media.test/v/1.mp4"))
{
    auto* player = new InlinePlayerView(stage.host->rect(), address);
    player->setParent(stage.host);
    player->show();
    player->raise();
    return player;
}

// A tap on the video where no control lies.
void tapInlineVideo(PlayerStage& stage, InlinePlayerView* player)
{
    // A quarter in from the left and from the top keeps clear of the play button in the centre and
    // of the controls at the bottom.
    ScreenDriver(&stage.window).tap(player, QPoint(player->width() / 4, player->height() / 4));
}

int posted(const QString& name)
{
    return NotificationCenter::shared().postCount(name);
}
}

class InlinePlayerViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addressesBecomeUrls_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("scheme");
        QTest::newRow("http with a space") << "http://media.test/my clip.mp4"
                                           << "http://media.test/my%20clip.mp4"
                                           << "http";
        QTest::newRow("file url") << "file:///tmp/clip.mp4"
                                  << "file:///tmp/clip.mp4"
                                  << "file";
        QTest::newRow("bare path") << "/tmp/clip.mp4"
                                   << "/tmp/clip.mp4"
                                   << "";
    }
    void addressesBecomeUrls()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        QFETCH(QString, scheme);
        // A space is percent-encoded, while an address that is already a URL passes unchanged. A
        // bare path does not become a file URL: its scheme stays empty.
        const QUrl made = MediaEngine::urlFromAddress(address);
        QCOMPARE(QString::fromUtf8(made.toEncoded()), url);
        QCOMPARE(made.scheme(), scheme);
    }

    void timeTexts_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59.9 s") << 59.9 << "00:59";
        QTest::newRow("3599 s") << 3599.0 << "59:59";
        QTest::newRow("3600 s") << 3600.0 << "01:00:00";
        QTest::newRow("65 minutes") << 3900.0 << "01:05:00";
    }
    void timeTexts()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        // Fractions are cut, not rounded, so 59.9 s reads 00:59. The hours part appears from 3600
        // s on: 3599 gives 59:59 and 3600 gives 01:00:00.
        QCOMPARE(InlinePlayerView::convertTime(seconds), text);
    }

    void playsAtOnceAndReusesItsEngineForTheNextAddress()
    {
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        QList<uint> heard;
        // The callback gets 1 when an item is ready and 0 when a new address is set. Two items
        // with one change between them therefore give 1, 0, 1 at the end of the test.
        player->setStatus([&heard](uint s) { heard << s; });
        FakeMediaEngine* engine = stage.engine();
        QCOMPARE(player->screenType(), 3);
        QVERIFY(engine->isPlaying());
        QVERIFY(player->loaderTips()->isAnimating());
        QCOMPARE(ViewAlpha::alpha(player->backView()), 0.0);
        engine->becomeReady(30);
        QVERIFY(!player->loaderTips()->isAnimating());
        QVERIFY(!player->loaderTips()->isVisible());
        QCOMPARE(player->sliderMaximum(), 30.0);

        player->setVideoUrl(QStringLiteral("http://media.test/v/2.m3u8"));
        // A new address opens a second item in the same engine. One engine made and two opens show
        // that nothing was torn down, so engine pointers taken earlier stay good.
        QCOMPARE(FakeMediaEngine::made().size(), 1);
        QCOMPARE(engine->openCount(), 2);
        QCOMPARE(engine->url().toString(), QStringLiteral("http://media.test/v/2.m3u8"));
        QVERIFY(player->loaderTips()->isAnimating());
        engine->becomeReady(12);
        QCOMPARE(heard, (QList<uint>{1, 0, 1}));
    }

    // Half a point of thumb travel per tick: an hour on a 200-point slider ticks every 9 s.
    void ticksMoveTheSliderAndTexts()
    {
        // A host 337 points wide leaves the slider 200 points. One tick is then worth 0.5 / 200 of
        // 3600 s, which is 9 s or 9000 ms; another host width would change the expected interval.
        PlayerStage stage(QRect(0, 64, 337, 300));
        InlinePlayerView* player = inlinePlayerOn(stage);
        QCOMPARE(player->progressSlider()->width(), 200);
        FakeMediaEngine* engine = stage.engine();
        engine->becomeReady(3600);
        QCOMPARE(engine->tickInterval(), 9000);
        // Stops 10 ms short of the first tick. The label is still empty, which shows that the
        // texts are filled by ticks and not by the item becoming ready.
        stage.advance(8990);
        QCOMPARE(player->leftTimeLabel()->text(), QString());
        stage.advance(10);
        QCOMPARE(player->leftTimeLabel()->text(), QStringLiteral("00:09"));
        QCOMPARE(player->rightTimeLabel()->text(), QStringLiteral("01:00:00"));
        QCOMPARE(player->sliderValue(), 9.0);
    }

    // A zero duration would ask for ticks without pause; it gets a tenth of a second.
    void zeroDurationTicksEveryTenthOfASecond()
    {
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        stage.engine()->becomeReady(0);
        QCOMPARE(stage.engine()->tickInterval(), 100);
        // One second covers ten of these ticks, and with no duration to move along the slider has
        // to stay at 0.
        stage.advance(1000);
        QCOMPARE(player->sliderValue(), 0.0);
    }

    void singleTapPausesAndShowsControlsThenResumes()
    {
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        FakeMediaEngine* engine = stage.engine();
        engine->becomeReady(60);
        engine->pushFrame(PlayerStage::testFrame());
        tapInlineVideo(stage, player);
        QVERIFY(!engine->isPlaying());
        // Selected means paused in this player, and the button then offers the play picture.
        // ListPlayerView uses the flag the other way round, so do not carry checks from one to the
        // other.
        QVERIFY(player->playOrPauseBtn()->isSelected());
        QCOMPARE(player->playOrPauseBtn()->imageName(), QStringLiteral("play.png"));
        stage.advance(InlinePlayerView::controlsFadeMs);
        QCOMPARE(ViewAlpha::alpha(player->backView()), 1.0);
        TestHarness::grab(&stage.window, QStringLiteral("zelplayer-paused-controls"));
        tapInlineVideo(stage, player);
        QVERIFY(engine->isPlaying());
        stage.advance(InlinePlayerView::controlsFadeMs);
        QCOMPARE(ViewAlpha::alpha(player->backView()), 0.0);
    }

    void fullScreenButtonPostsOnlyWhileControlsShow()
    {
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        stage.engine()->becomeReady(60);
        // The click is sent straight to the button, past the search for what lies under a tap. So
        // it is the button's own handler that has to ignore it while the controls have alpha 0.
        QTest::mouseClick(player->fullScreenBtn(), Qt::LeftButton);
        QCOMPARE(posted(InlinePlayerView::fullScreenBtnNotification), 0);
        QVERIFY(!player->fullScreenBtn()->isSelected());

        tapInlineVideo(stage, player);
        stage.advance(InlinePlayerView::controlsFadeMs);
        QObject* object = nullptr;
        QObject observer;
        // The observer keeps the notification's object, because a listener gets the button that
        // was pressed and not the player. Posting is all the player does besides marking the
        // button; its screen type stays as it was.
        NotificationCenter::shared().addObserver(&observer, InlinePlayerView::fullScreenBtnNotification,
                                                 [&object](const Notification& n) {
                                                     object = n.object.value<QObject*>();
                                                 });
        QVERIFY(ScreenDriver(&stage.window).tap(player->fullScreenBtn()));
        QCOMPARE(posted(InlinePlayerView::fullScreenBtnNotification), 1);
        QCOMPARE(object, static_cast<QObject*>(player->fullScreenBtn()));
        QVERIFY(player->fullScreenBtn()->isSelected());
        QCOMPARE(player->screenType(), 3);  // the host decides where it goes
    }

    void endOfItemRewindsAndPostsOnce()
    {
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        FakeMediaEngine* engine = stage.engine();
        engine->becomeReady(10);
        stage.advance(9000);
        QVERIFY(player->sliderValue() > 8.0);
        // The two steps add up to 11 s for a 10 s item, so the end falls inside this one. It
        // pauses and rewinds, and the player stays ready for another start.
        stage.advance(2000);
        QCOMPARE(posted(InlinePlayerView::finishedPlayNotification), 1);
        QCOMPARE(player->sliderValue(), 0.0);
        QCOMPARE(engine->position(), 0.0);
        QVERIFY(!engine->isPlaying());
        QCOMPARE(player->playOrPauseBtn()->imageName(), QStringLiteral("play.png"));
        // Time running on after the end must not report it again, as a host would treat that as
        // another finished video.
        stage.advance(20000);
        QCOMPARE(posted(InlinePlayerView::finishedPlayNotification), 1);
    }

    // Hidden controls take no taps: wherever one lands, it is the single tap on the video, which
    // pauses and shows them; no hidden button or slider acts.
    void hiddenControlsLeaveTheTapToTheVideo_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("centre button") << "playOrPauseBtn";
        QTest::newRow("full-screen button") << "fullScreenBtn";
        QTest::newRow("slider") << "progressSlider";
    }
    void hiddenControlsLeaveTheTapToTheVideo()
    {
        QFETCH(QString, control);
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        FakeMediaEngine* engine = stage.engine();
        engine->becomeReady(100);
        QCOMPARE(ViewAlpha::alpha(player->backView()), 0.0);
        // The row's text is the widget's object name, so renaming a control in the player makes
        // this lookup return null.
        auto* target = player->findChild<QWidget*>(control);
        QVERIFY(target);
        const double seekBefore = engine->lastSeek();
        // This tap goes through the window at the control's place, unlike a click sent to the
        // widget, so it tests which view receives it. The engine's last seek is compared
        // afterwards, since a slider that took the tap could have moved playback.
        QVERIFY(ScreenDriver(&stage.window).tap(target, QPoint(target->width() / 2, target->height() / 2)));
        stage.advance(InlinePlayerView::controlsFadeMs);
        QVERIFY(!engine->isPlaying());
        QVERIFY(player->playOrPauseBtn()->isSelected());
        QCOMPARE(ViewAlpha::alpha(player->backView()), 1.0);
        QCOMPARE(posted(InlinePlayerView::fullScreenBtnNotification), 0);
        QVERIFY(!player->fullScreenBtn()->isSelected());
        QCOMPARE(engine->lastSeek(), seekBefore);
        // Shown, the same control acts as itself again.
        if (control == QLatin1String("fullScreenBtn")) {
            QVERIFY(ScreenDriver(&stage.window).tap(target, QPoint(target->width() / 2, target->height() / 2)));
            QCOMPARE(posted(InlinePlayerView::fullScreenBtnNotification), 1);
        }
    }

    void sliderReleaseSeeksToTheRoundedSecondAndHidesControls()
    {
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        FakeMediaEngine* engine = stage.engine();
        engine->becomeReady(100);
        tapInlineVideo(stage, player);  // paused, controls shown
        stage.advance(InlinePlayerView::controlsFadeMs);
        // Drag the thumb from the start to the middle of the track.
        QSlider* slider = player->progressSlider();
        const int y = slider->height() / 2;
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(6, y));
        for (int x = 20; x <= slider->width() / 2; x += 20)
            QTest::mouseMove(slider, QPoint(x, y));
        const double held = player->sliderValue();
        // Half the track of a 100 s item is about 50 s; the wide range allows for the thumb's
        // width and the 20-point steps of the drag.
        QVERIFY(held > 30 && held < 70);
        stage.advance(2000);
        QCOMPARE(player->sliderValue(), held);  // ticks leave a held slider alone
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, y));
        // The value held before the release counts, although the release point can lie up to 19
        // points beyond the last move. It is rounded to the nearest second, so 48.6 would seek to
        // 49. The player was paused before the drag and stays paused.
        QCOMPARE(engine->lastSeek(), std::round(held));
        QVERIFY(!engine->isPlaying());
        stage.advance(InlinePlayerView::controlsFadeMs);
        QCOMPARE(ViewAlpha::alpha(player->backView()), 0.0);
    }

    void moreMediaOnAFadedPlayerBringsItBack()
    {
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        QList<uint> heard;
        player->setStatus([&heard](uint s) { heard << s; });
        // On a visible player more buffered media causes no status. The same event after the alpha
        // drops to 0 reports 2 and fades the player in.
        stage.engine()->setBuffered(0, 4);
        QVERIFY(heard.isEmpty());
        ViewAlpha::setAlpha(player, 0);
        stage.engine()->setBuffered(0, 8);
        QCOMPARE(heard, QList<uint>{2});
        stage.advance(InlinePlayerView::controlsFadeMs);
        QCOMPARE(ViewAlpha::alpha(player), 1.0);
    }

    // Full screen and back: the controls fade in on return and go away 5 s later, while the
    // video keeps playing.
    void fullScreenAndBackIntoTheHost()
    {
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        FakeMediaEngine* engine = stage.engine();
        engine->becomeReady(60);
        engine->pushFrame(PlayerStage::testFrame());
        player->enterFullScreen(4);
        QCOMPARE(player->screenType(), 0);
        // Full screen moves the player out of its host into the window, since a child of the host
        // would be clipped to it. Geometry and type change at once here, with no advance needed.
        QCOMPARE(player->parentWidget(), &stage.window);
        QCOMPARE(player->geometry(), QRect(0, 0, 375, 667));
        QVERIFY(player->fullScreenBtn()->isSelected());
        ViewAlpha::setAlpha(player->backView(), 1);
        TestHarness::grab(&stage.window, QStringLiteral("zelplayer-full-screen"));

        player->returnTo(stage.host);
        QCOMPARE(player->parentWidget(), stage.host);
        // The parent changes first and the type follows when the move has ended, so between the
        // two the player is already in the host but still counts as full screen.
        QCOMPARE(player->screenType(), 0);  // type 3 once the move is done
        stage.advance(500);
        QCOMPARE(player->screenType(), 3);
        QCOMPARE(player->geometry(), stage.host->rect());
        QVERIFY(!player->fullScreenBtn()->isSelected());
        // By now 1200 ms have passed since returnTo: the move is over, the controls are fully
        // shown and the timer that hides them is waiting.
        stage.advance(700);
        QCOMPARE(ViewAlpha::alpha(player->backView()), 1.0);
        QVERIFY(player->hasPendingHandleBack());
        TestHarness::grab(&stage.window, QStringLiteral("zelplayer-embedded-controls"));
        stage.advance(5000 + InlinePlayerView::controlsFadeMs);
        QCOMPARE(ViewAlpha::alpha(player->backView()), 0.0);
        QVERIFY(engine->isPlaying());
    }

    void touchOnTheSliderCancelsTheFiveSecondTimer()
    {
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        stage.engine()->becomeReady(60);
        player->returnTo(stage.host);
        stage.advance(700);
        QVERIFY(player->hasPendingHandleBack());
        // The signal is emitted directly because just the timer matters here. Without the cancel
        // the controls would fade while a finger is on the slider; 6 s is past the 5 s limit, and
        // they are still shown.
        Q_EMIT player->progressSlider()->sliderPressed();
        QVERIFY(!player->hasPendingHandleBack());
        stage.advance(6000);
        QCOMPARE(ViewAlpha::alpha(player->backView()), 1.0);
    }

    void smallWindowSlidesInAndItsCloseButtonAsksToClose()
    {
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        FakeMediaEngine* engine = stage.engine();
        engine->becomeReady(60);
        engine->pushFrame(PlayerStage::testFrame());
        player->enterSmallWindow();
        QCOMPARE(player->screenType(), 1);
        // The start lies just outside the 375-point window on the right, with the bottom edges
        // level: 667 - 122 = 545. After the slide the left edge is at 375 - 188 = 187.
        QCOMPARE(player->geometry(), QRect(375, 545, 188, 122));
        stage.advance(500);
        QCOMPARE(player->geometry().topLeft(), QPoint(187, 545));
        QCOMPARE(player->size(), QSize(188, 122));
        QVERIFY(player->closeBtn()->isVisible());
        ViewAlpha::setAlpha(player->backView(), 1);
        TestHarness::grab(&stage.window, QStringLiteral("zelplayer-small-window"));

        QVERIFY(ScreenDriver(&stage.window).tap(player->closeBtn()));
        // The button pauses and posts, and it leaves the player in place. Removing it is up to the
        // listener, which is why returnTo still works below.
        QCOMPARE(posted(InlinePlayerView::closeVideoNotification), 1);
        QVERIFY(!engine->isPlaying());

        // Back into the host: out to the right first, then into the view.
        player->returnTo(stage.host);
        stage.advance(300);
        QCOMPARE(player->parentWidget(), stage.host);
        QCOMPARE(player->screenType(), 3);
        QVERIFY(!player->closeBtn()->isVisible());
    }

    void closeButtonActsOnlyInTheSmallWindow()
    {
        PlayerStage stage;
        InlinePlayerView* player = inlinePlayerOn(stage);
        player->setScreenType(2);
        QVERIFY(player->closeBtn()->isVisibleTo(player));
        // Full alpha rules out hidden controls as the reason why nothing happens. The button is
        // visible for type 2 as well, so its handler has to look at the screen type.
        ViewAlpha::setAlpha(player->backView(), 1);
        QTest::mouseClick(player->closeBtn(), Qt::LeftButton);
        QCOMPARE(posted(InlinePlayerView::closeVideoNotification), 0);
        QVERIFY(stage.engine()->isPlaying());
    }

    void releaseStopsEverythingAndLeavesTheHost()
    {
        PlayerStage stage;
        QPointer<InlinePlayerView> player = inlinePlayerOn(stage);
        QPointer<FakeMediaEngine> engine = stage.engine();
        engine->becomeReady(10);
        // Starts the timer that hides the controls, so release has something pending to cancel.
        player->returnTo(stage.host);
        stage.advance(700);
        player->release();
        // The second call has to do nothing: a host may release a player that has already been let
        // go but not yet deleted.
        player->release();
        QVERIFY(!player->hasPendingHandleBack());
        // The engine may be gone already, hence the guarded pointer. If it still exists it must be
        // released and silent.
        QVERIFY(!engine || (engine->released() && !engine->isPlaying()));
        stage.harness.settle();
        QVERIFY(player.isNull());
        QVERIFY(stage.host->children().isEmpty());
        // Well past the 10 s of the item, so an engine or timer left running would have posted the
        // end by now.
        stage.advance(20000);
        QCOMPARE(posted(InlinePlayerView::finishedPlayNotification), 0);
    }
};

LUMEKO_TEST(InlinePlayerViewTest)
#include "InlinePlayerViewTest.moc"
