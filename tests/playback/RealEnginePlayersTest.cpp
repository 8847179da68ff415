/*
 * Drives two kinds of video player through one set of checks on a real media engine, with clips
 * served by the dev server. Each factory builds a player inside a host widget and wraps its own
 * controls in a PlayerUnderTest, so the test bodies differ by kind only in which factory they
 * call. One test follows a clip from ready, through a jump to 80 %, to its end; the other grabs
 * pictures of it playing and in full screen. The inline kind reports its end through the shared
 * NotificationCenter, so posted notifications are cleared before a player is made.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/VideoView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"
#include "playback/BufferedProgressSlider.h"
#include "playback/InlinePlayerView.h"
#include "playback/ListPlayerView.h"
#include "playback/PlayerButton.h"
#include "tests/playback/ShownPicture.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {
// One player kind as the test drives it.
struct PlayerUnderTest {
    // The factories fill this struct by position, so a change in the order of the fields has to be
    // made in both of them too.
    QWidget* view = nullptr;
    std::function<MediaEngine*()> engine;
    // What the controls say the length is, in seconds.
    std::function<double()> shownDuration;
    // Lets the slider go at 80 % of its track; returns the second it asked for.
    std::function<double()> releaseAtEightyPercent;
    std::function<bool()> ended;
    std::function<void()> enterFullScreen;
    std::function<void()> release;
};

// The parent given to the constructor owns the player, and the closures hold it as a plain
// pointer, so they may be called only while the host lives.
PlayerUnderTest inlinePlayer(QWidget* host, const QString& address)
{
    auto* player = new InlinePlayerView(host->rect(), address, host);
    player->show();
    return {player, [player] { return player->player(); }, [player] { return player->sliderMaximum(); },
            [player] {
                QSlider* slider = player->progressSlider();
                // Pressing, moving and letting go in code makes QSlider emit the same pressed and
                // released signals as a finger would; setting the value alone would not.
                slider->setSliderDown(true);
                // Slider positions are whole numbers: with a maximum of 6, 4.8 becomes 5.
                slider->setSliderPosition(int(std::lround(0.8 * slider->maximum())));
                slider->setSliderDown(false);
                return std::round(player->sliderValue());
            },
            [] { return NotificationCenter::shared().postCount(InlinePlayerView::finishedPlayNotification) > 0; },
            // As the detail screen turns it.
            [player] { player->enterFullScreen(4); }, [player] { player->release(); }};
}

// Gives the same struct as inlinePlayer, but drives this kind with real mouse events on its slider
// and zoom button.
PlayerUnderTest listPlayer(QWidget* host, const QString& address)
{
    auto* player = new ListPlayerView;
    player->setVideoUrl(address);
    player->setGeometry(host->rect());
    // setParent() hides a widget, so show() has to come after it.
    player->setParent(host);
    player->show();
    // Shared by the completion block and the ended closure, since both outlive this function.
    auto ended = std::make_shared<bool>(false);
    player->setCompletedPlayingBlock([ended](ListPlayerView*) { *ended = true; });
    return {player,
            [player] { return player->player(); },
            [player] {
                // Reads hours:minutes:seconds, so "00:00:06" gives 6 and "01:02:03" gives 3723.
                // Text in another form gives -1, which is too far from the real length to pass the
                // check.
                const QStringList parts = player->totalDurationLabel()->text().split(':');
                return parts.size() == 3 ? parts[0].toDouble() * 3600 + parts[1].toDouble() * 60 + parts[2].toDouble()
                                         : -1.0;
            },
            [player] {
                BufferedProgressSlider* slider = player->slider();
                // On a slider 200 pixels wide this presses at x = 160.
                const QPoint at(int(0.8 * slider->width()), slider->height() / 2);
                QTest::mousePress(slider, Qt::LeftButton, {}, at);
                QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
                // The slider's value is a fraction of the length, unlike the inline kind's
                // seconds. Cutting to whole seconds turns 0.8 of 6 s, 4.8, into 4, still within
                // the one second the test allows.
                return std::trunc(slider->value() * player->player()->duration());
            },
            [ended] { return *ended; },
            [player] { QTest::mouseClick(player->zoomScreenBtn(), Qt::LeftButton); },
            [player] { player->destroyPlayer(); }};
}
}

// Both players on the real engine, over HTTP from the dev server: the length is known when the
// item is ready, the controls span it, a release at 80 % lands there and the end is reached.
class RealEnginePlayersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void playsAServedClipWithItsRealLength_data()
    {
        QTest::addColumn<bool>("inlineKind");
        QTest::newRow("inline player") << true;
        QTest::newRow("list player") << false;
    }
    void playsAServedClipWithItsRealLength()
    {
        QFETCH(bool, inlineKind);
        TestHarness harness;
        // A finish notification left from an earlier test would make the inline player look ended
        // at once.
        NotificationCenter::shared().clearPosted();
        Window window;
        auto* host = new QWidget(&window);
        const int width = DeviceProfile::screenSize().width();
        host->setGeometry(0, 64, width, width);
        window.show();
        const QString address = harness.server().url("/media/track.mp4");
        PlayerUnderTest player = inlineKind ? inlinePlayer(host, address) : listPlayer(host, address);
        MediaEngine* engine = player.engine();
        QVERIFY(engine);
        // Held by shared pointer and captured by value, so the slot's target lasts as long as the
        // connection does.
        auto shownAtReady = std::make_shared<double>(0);
        const auto shownDuration = player.shownDuration;
        // Reads the controls inside the status signal itself, so a length that reaches them only
        // later fails the check below.
        connect(engine, &MediaEngine::statusChanged, this, [shownAtReady, shownDuration](MediaEngine::Status status) {
            if (status == MediaEngine::Status::Ready)
                *shownAtReady = shownDuration();
        });
        // Waits for any answer, not just Ready, so a failed open ends the wait and the comparison
        // below reports the status.
        QVERIFY(TestHarness::waitForEngine([&] { return engine->status() != MediaEngine::Status::Unknown; }));
        QCOMPARE(engine->status(), MediaEngine::Status::Ready);
        const double duration = engine->duration();
        QVERIFY2(qAbs(duration - 6.0) < 0.3, qPrintable(QString::number(duration)));
        // The list player's label shows whole seconds, hence a looser limit than the one on the
        // engine's own length.
        QVERIFY2(qAbs(*shownAtReady - duration) < 1.0, qPrintable(QString::number(*shownAtReady)));

        // The release seeks: playing on from the start would pass through the middle of the clip,
        // which the jump to 80 % skips. Positions, not the wall clock, tell them apart, so a slow
        // machine that reaches 80 % late is no failure.
        auto middleSeen = std::make_shared<bool>(false);
        auto farthest = std::make_shared<double>(0);
        // Connected before the release so that no tick after it is missed. For a 6 s clip the
        // middle runs from 2.4 to 3.9 s and the landing counts from 4.3 s, so a seek that falls
        // slightly short is not taken for the middle.
        connect(engine, &MediaEngine::positionTick, this, [=](double seconds) {
            *middleSeen = *middleSeen || (seconds > 0.4 * duration && seconds < 0.65 * duration);
            *farthest = std::max(*farthest, seconds);
        });
        const double asked = player.releaseAtEightyPercent();
        QVERIFY2(qAbs(asked - 0.8 * duration) < 1.0, qPrintable(QString::number(asked)));
        QVERIFY(TestHarness::waitForEngine([&] { return *farthest >= 0.8 * duration - 0.5; }));
        QVERIFY(!*middleSeen);
        TestHarness::grab(&window, inlineKind ? "real-engine-inline-playing" : "real-engine-list-playing");
        QVERIFY(TestHarness::waitForEngine(player.ended));
    }

    // What a viewer sees at both phone sizes: a playing frame, then full screen with the bar
    // along the turned picture's bottom.
    void grabsAPlayingFrameAndFullScreen_data()
    {
        QTest::addColumn<bool>("inlineKind");
        QTest::addColumn<QSize>("screen");
        // Gives four rows, each kind at each size, with names such as "inline player 375x667".
        for (const QSize& screen : {QSize(375, 667), QSize(320, 480)}) {
            const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
            QTest::newRow(qPrintable("inline player " + size)) << true << screen;
            QTest::newRow(qPrintable("list player " + size)) << false << screen;
        }
    }
    void grabsAPlayingFrameAndFullScreen()
    {
        QFETCH(bool, inlineKind);
        QFETCH(QSize, screen);
        TestHarness harness;
        DeviceProfile::setScreenSize(screen);
        NotificationCenter::shared().clearPosted();
        Window window;
        auto* host = new QWidget(&window);
        // A 16:9 host: 320 wide gives 180 high, and 375 gives 210 after integer division.
        host->setGeometry(0, 64, screen.width(), screen.width() * 9 / 16);
        window.show();
        const QString address = harness.server().url("/media/track.mp4");
        PlayerUnderTest player = inlineKind ? inlinePlayer(host, address) : listPlayer(host, address);
        MediaEngine* engine = player.engine();
        // Both kinds name their picture view alike. The pointer is used again after the turn to
        // full screen, so the player has to keep this same view through the change.
        auto* picture = player.view->findChild<VideoView*>(QStringLiteral("playerLayer"));
        QVERIFY(picture);
        // Both conditions are needed: the position can move on without a picture, and a picture
        // alone could be just the first frame.
        QVERIFY(TestHarness::waitForEngine(
            [&] { return engine->position() > 1.0 && showsPicture(picture->currentFrame()); }));
        harness.advance(1000);  // a tick: the time texts
        const QString kind = inlineKind ? QStringLiteral("inline") : QStringLiteral("list");
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        TestHarness::grab(&window, "real-engine-" + kind + "-playing-" + size);

        player.enterFullScreen();
        // The list player's move time is waited out for both kinds before the tap.
        harness.advance(ListPlayerView::moveMs);
        // At 375x667 this taps (187, 166); the fade time then passes, so the grab does not catch
        // the controls halfway.
        ScreenDriver(&window).tapAt(QPoint(screen.width() / 2, screen.height() / 4));
        harness.advance(InlinePlayerView::controlsFadeMs);
        QVERIFY(showsPicture(picture->currentFrame()));
        TestHarness::grab(&window, "real-engine-" + kind + "-full-screen-" + size);
        // Goes to release() or destroyPlayer() by kind, while the window and the harness's server
        // still exist.
        player.release();
    }
};

LUMEKO_TEST(RealEnginePlayersTest)
#include "RealEnginePlayersTest.moc"
