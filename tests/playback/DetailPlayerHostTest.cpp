/*
 * Drives the object that lays an inline player over a video area and answers the notifications
 * that player posts. Each test starts play through the host, posts a notification as the player
 * would, lets the clock run past the animations, and then looks at the player, its parent, the
 * status bar and the returnedIntoRow spy. The host finds its area by calling back into the stage,
 * so a test can take the area away between two starts. Notifications reach the host only while it
 * is observing, which the stage switches on at construction.
 */
#include "platform/ui/StatusBar.h"
#include "playback/DetailPlayerHost.h"
#include "playback/InlinePlayerView.h"
#include "playback/PlayerButton.h"
#include "tests/playback/PlayerStage.h"
#include "tests/support/TestRegistry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
// The stage's host view stands for the info row's video area.
struct HostStage : PlayerStage {
    // Without this call the host ignores every posted notification, as notHeardWhileNotObserving()
    // shows.
    HostStage() { playerHost.observePlayer(); }
    void post(const QString& name, QObject* object = nullptr)
    {
        // The sender is wrapped as a QObject pointer even when null, so the payload has the same
        // type in either case.
        NotificationCenter::shared().post(name, QVariant::fromValue(object));
        // Lets the fade or the full-screen change finish, so that callers can check the end state
        // at once.
        advance(1000);
        harness.settle();
    }
    void pressFullScreen(bool selected)
    {
        // The notification carries the same name and button in both directions, so the selected
        // state must be set first: it alone tells entering from leaving. A player must already
        // exist here.
        playerHost.player()->fullScreenBtn()->setSelected(selected);
        post(InlinePlayerView::fullScreenBtnNotification, playerHost.player()->fullScreenBtn());
    }

    // Declaration order matters: the callback reads the area and the spy needs the host's address,
    // so area comes before playerHost and playerHost before returned.
    QPointer<QWidget> area = host;
    DetailPlayerHost playerHost{[this]() -> QWidget* { return area; }};
    QSignalSpy returned{&playerHost, &DetailPlayerHost::returnedIntoRow};
};
}

class DetailPlayerHostTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theAddressPrefersHls_data()
    {
        QTest::addColumn<QString>("hls");
        QTest::addColumn<QString>("address");
        // An hls value is taken only in the http row; an empty one and an rtmp one both fall back
        // to the second argument.
        QTest::newRow("no hls") << ""
                                << "file:///v.mp4";
        QTest::newRow("hls without http") << "rtmp://media.test/v"
                                          << "file:///v.mp4";
        QTest::newRow("hls") << "http://media.test/v.m3u8"
                             << "http://media.test/v.m3u8";
    }
    void theAddressPrefersHls()
    {
        QFETCH(QString, hls);
        QFETCH(QString, address);
        QCOMPARE(DetailPlayerHost::playAddress(hls, "file:///v.mp4"), address);
    }

    void aStartPutsOnePlayerOverTheVideoArea()
    {
        HostStage s;
        QVERIFY(s.playerHost.play("file:///v.mp4"));
        InlinePlayerView* player = s.playerHost.player();
        QVERIFY(player && player->isVisible());
        QCOMPARE(player->parentWidget(), s.host);
        QCOMPARE(player->geometry(), s.host->rect());
        QCOMPARE(s.engine()->url().toString(), QString("file:///v.mp4"));
        // A second tap re-attaches the same player.
        QVERIFY(s.playerHost.play("file:///other.mp4"));
        // The pointer is unchanged although the second address differs, so no second player was
        // stacked on the first.
        QCOMPARE(s.playerHost.player(), player);

        s.area = nullptr;
        // The old player goes first, so that the null check below proves the refused start made
        // none.
        s.playerHost.releasePlayer();
        QVERIFY(!s.playerHost.play("file:///v.mp4"));
        QVERIFY(!s.playerHost.player());
    }

    void fullScreenAndBackIntoTheRow()
    {
        HostStage s;
        QVERIFY(s.playerHost.play("file:///v.mp4"));
        InlinePlayerView* player = s.playerHost.player();
        s.pressFullScreen(true);
        QCOMPARE(player->screenType(), int(InlinePlayerView::FullScreen));
        QVERIFY(StatusBar::isHidden());
        s.pressFullScreen(false);
        QVERIFY(player->screenType() != int(InlinePlayerView::FullScreen));
        QCOMPARE(player->parentWidget(), s.host);
        QVERIFY(!StatusBar::isHidden());
        // Entering and leaving together emit the signal once.
        QCOMPARE(s.returned.size(), 1);
    }

    void theEndOfPlayFadesOutAndReleases_data()
    {
        QTest::addColumn<QString>("notification");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("end of play") << InlinePlayerView::finishedPlayNotification << false;
        QTest::newRow("end of play in full screen") << InlinePlayerView::finishedPlayNotification << true;
        QTest::newRow("close button") << InlinePlayerView::closeVideoNotification << false;
    }
    void theEndOfPlayFadesOutAndReleases()
    {
        QFETCH(QString, notification);
        QFETCH(bool, fullScreen);
        HostStage s;
        QVERIFY(s.playerHost.play("file:///v.mp4"));
        // The player deletes its engine soon after releasing it: gone counts as released.
        QPointer<FakeMediaEngine> engine = s.engine();
        if (fullScreen)
            s.pressFullScreen(true);
        s.post(notification);
        QVERIFY(!s.playerHost.player());
        QVERIFY(!engine || engine->released());
        QVERIFY(!StatusBar::isHidden());
        // A play that ends in full screen goes back into the row before it is released, hence one
        // signal; one that never left the row emits none.
        QCOMPARE(s.returned.size(), fullScreen ? 1 : 0);
        // The next start makes a new player (counted: a new engine may reuse the old address).
        const qsizetype made = FakeMediaEngine::made().size();
        QVERIFY(s.playerHost.play("file:///v.mp4"));
        QCOMPARE(FakeMediaEngine::made().size(), made + 1);
    }

    void notHeardWhileNotObserving()
    {
        HostStage s;
        QVERIFY(s.playerHost.play("file:///v.mp4"));
        s.playerHost.stopObserving();
        s.post(InlinePlayerView::closeVideoNotification);
        // The same notification is posted twice, and the player has to survive the first post to
        // show that observing made the difference.
        QVERIFY(s.playerHost.player());
        s.playerHost.observePlayer();
        s.post(InlinePlayerView::closeVideoNotification);
        QVERIFY(!s.playerHost.player());
    }
};

LUMEKO_TEST(DetailPlayerHostTest)
#include "DetailPlayerHostTest.moc"
