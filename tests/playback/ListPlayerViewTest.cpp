/*
 * Checks the player used in lists, again with the fake engine and the time moved on by
 * stage.advance. Most tests put it on the host view and look at its bar, its slider, the end of an
 * item or the zoom button. The last one binds it to a table row and scrolls, calling the player
 * after each scroll, which makes it float, return or destroy itself. Removal is deferred in Qt's
 * way, so tests let pending deletions run before they expect the pointer to be null.
 */
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "playback/BufferedProgressSlider.h"
#include "playback/ListPlayerView.h"
#include "playback/PlayerButton.h"
#include "playback/PlayerControlBar.h"
#include "playback/PlayerLoadingSign.h"
#include "playback/ViewAlpha.h"
#include "tests/playback/PlayerStage.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {
// The player has no parent until setParent hands it to the host, which then owns it. Address and
// frame are set before it is shown, so it is already playing when the caller gets it.
ListPlayerView* playerOn(PlayerStage& stage, const QString& address = QStringLiteral("http://media.test/v/7.mp4"))
{
    auto* player = new ListPlayerView;
    player->setVideoUrl(address);
    player->setGeometry(stage.host->rect());
    player->setParent(stage.host);
    player->show();
    return player;
}

void tapVideo(PlayerStage& stage, ListPlayerView* player)
{
    ScreenDriver(&stage.window).tap(player, QPoint(player->width() / 4, player->height() / 4));
}

// Ten 300-point rows of plain cells.
class Rows : public TableViewDataSource {
public:
    int numberOfRows(TableView&, int) override { return 10; }
    qreal heightForRow(TableView&, const IndexPath&) override { return 300; }
    TableViewCell* cellForRow(TableView& table, const IndexPath&) override
    {
        // The reuse name must match the one registered on the table before reloadData.
        return table.dequeueReusableCell(QStringLiteral("row"));
    }
};
}

class ListPlayerViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timeTexts_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("3725.9 s") << qint64(3725.9) << "01:02:05";
        QTest::newRow("59.5 s") << qint64(59.5) << "00:00:59";
        QTest::newRow("0") << qint64(0) << "00:00:00";
    }
    void timeTexts()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        // The hours are written even when they are zero, unlike in InlinePlayerView. The fractions
        // are already cut by the casts in the rows: 3725.9 becomes 3725, which is 1 h, 2 min and 5
        // s.
        QCOMPARE(ListPlayerView::timeFormatted(seconds), text);
    }

    void playsAtOnceWithItsControlsLaidOutAtTheFirstPass()
    {
        PlayerStage stage;
        ListPlayerView* player = playerOn(stage);
        FakeMediaEngine* engine = stage.engine();
        QVERIFY(engine->isPlaying());
        // Selected means playing here, and the button shows the pause picture. In InlinePlayerView
        // the same flag means paused.
        QVERIFY(player->playOrPauseBtn()->isSelected());
        QCOMPARE(player->playOrPauseBtn()->imageName(), QStringLiteral("ImageResources.bundle/pause"));
        QVERIFY(player->activityIndicatorView()->isAnimating());
        QCOMPARE(player->bottomBar()->geometry(), QRect(0, 335, 375, 40));
        // (375 - 60) / 2 is 157.5, cut to 157 in both directions. The bar takes the last 40
        // points, from 335 to 375.
        QCOMPARE(player->playOrPauseBtn()->geometry(), QRect(157, 157, 60, 60));
        QCOMPARE(player->playerOriginalFrame(), QRect(0, 0, 375, 375));
        QCOMPARE(player->progressLabel()->text(), QStringLiteral("00:00:00"));
        QVERIFY(player->barHidden());
        // The interval is one second before any duration is known, so it does not depend on the
        // item's length.
        QCOMPARE(engine->tickInterval(), 1000);

        engine->becomeReady(59.5);
        QCOMPARE(player->totalDurationLabel()->text(), QStringLiteral("00:00:59"));
        engine->pushFrame(PlayerStage::testFrame());
        stage.advance(20000);
        QCOMPARE(player->progressLabel()->text(), QStringLiteral("00:00:20"));
        // This slider runs from 0 to 1, not in seconds, so 20 s of 59.5 s is about 0.336. The
        // expected value is divided in float and then widened, because a division in double would
        // differ by more than QCOMPARE allows.
        QCOMPARE(player->slider()->value(), double(20.0f / 59.5f));

        // Play button: pause, then play again; both act on touch down.
        QTest::mousePress(player->playOrPauseBtn(), Qt::LeftButton);
        QVERIFY(!engine->isPlaying());
        QVERIFY(!player->playOrPauseBtn()->isSelected());
        QTest::mouseRelease(player->playOrPauseBtn(), Qt::LeftButton);
        QTest::mousePress(player->playOrPauseBtn(), Qt::LeftButton);
        QVERIFY(engine->isPlaying());
        QTest::mouseRelease(player->playOrPauseBtn(), Qt::LeftButton);
    }

    void barShowsOnATapAndHidesFourSecondsLater()
    {
        PlayerStage stage;
        ListPlayerView* player = playerOn(stage);
        stage.engine()->becomeReady(60);
        stage.engine()->pushFrame(PlayerStage::testFrame());
        // The first tap lands on the middle, where the hidden play button lies: it only shows
        // the bar, and the video goes on.
        QVERIFY(ScreenDriver(&stage.window).tap(player));
        stage.advance(ListPlayerView::barFadeMs);
        QVERIFY(player->playOrPauseBtn()->isSelected());
        QVERIFY(stage.engine()->isPlaying());
        // 0.7 is the alpha of the fully shown bar and button, so a check against 1 would fail even
        // after the fade.
        QCOMPARE(ViewAlpha::alpha(player->bottomBar()), 0.7);
        QCOMPARE(ViewAlpha::alpha(player->playOrPauseBtn()), 0.7);
        QVERIFY(!player->barHidden());
        TestHarness::grab(&stage.window, QStringLiteral("xlplayer-bar-shown"));
        stage.advance(ListPlayerView::barHideMs - 10);
        QVERIFY(!player->barHidden());
        // The step covers the last 10 ms of the wait and the fade-out after it; barHidden is
        // expected to hold once both are over.
        stage.advance(10 + ListPlayerView::barFadeMs);
        QVERIFY(player->barHidden());
        QCOMPARE(ViewAlpha::alpha(player->bottomBar()), 0.0);

        // A second tap while shown hides at once.
        tapVideo(stage, player);
        stage.advance(ListPlayerView::barFadeMs);
        tapVideo(stage, player);
        stage.advance(ListPlayerView::barFadeMs);
        QVERIFY(player->barHidden());
    }

    void draggingPausesAndReleaseSeeksToTheWholeSecond()
    {
        PlayerStage stage;
        ListPlayerView* player = playerOn(stage);
        FakeMediaEngine* engine = stage.engine();
        engine->becomeReady(100);
        tapVideo(stage, player);
        stage.advance(ListPlayerView::barFadeMs);
        BufferedProgressSlider* slider = player->slider();
        const QPoint start(5, slider->height() / 2);
        QTest::mousePress(slider, Qt::LeftButton, {}, start);
        QTest::mouseMove(slider, start + QPoint(20, 0));
        QVERIFY(player->inOperation());
        QVERIFY(!engine->isPlaying());
        QTest::mouseMove(slider, start + QPoint(60, 0));
        // Twice the usual four seconds pass, so a hide timer still running from the tap would have
        // taken the bar away under the finger.
        stage.advance(8000);  // held: the bar stays
        QVERIFY(!player->barHidden());
        const double value = slider->value();
        QTest::mouseRelease(slider, Qt::LeftButton, {}, start + QPoint(60, 0));
        QVERIFY(!player->inOperation());
        // The slider's fraction times the 100 s duration is cut to a whole second: 0.187 would
        // seek to 18. InlinePlayerView rounds instead.
        QCOMPARE(engine->lastSeek(), std::trunc(value * 100));
        stage.harness.settle();
        // The drag itself paused the video, so the release starts it again without a tap, and the
        // bar gets a new countdown.
        QVERIFY(engine->isPlaying());
        QVERIFY(player->playOrPauseBtn()->isSelected());
        stage.advance(ListPlayerView::barHideMs + ListPlayerView::barFadeMs);
        QVERIFY(player->barHidden());
    }

    void endWithoutCallbackRewindsAndShowsTheBar()
    {
        PlayerStage stage;
        ListPlayerView* player = playerOn(stage);
        FakeMediaEngine* engine = stage.engine();
        engine->becomeReady(5);
        stage.advance(5000);
        stage.harness.settle();
        // With no completion block set the player stays where it is: it goes back to 0, waits
        // paused with the play picture and shows the bar, so the viewer can start it again.
        QCOMPARE(player->slider()->value(), 0.0);
        QCOMPARE(engine->position(), 0.0);
        QVERIFY(!engine->isPlaying());
        QCOMPARE(player->playOrPauseBtn()->imageName(), QStringLiteral("ImageResources.bundle/play"));
        stage.advance(ListPlayerView::barFadeMs);
        QVERIFY(!player->barHidden());
        engine->pushFrame(PlayerStage::testFrame());
        TestHarness::grab(&stage.window, QStringLiteral("xlplayer-ended"));
    }

    // The engine may end the item short of the last whole tick; the end counts all the same,
    // once.
    void endWithCallbackHandsThePlayerOverOnce()
    {
        PlayerStage stage;
        QPointer<ListPlayerView> player = playerOn(stage);
        int calls = 0;
        // The block destroys the player from inside the player's own call. That works because
        // deletion is deferred: the object lives until settle runs, and only then does the guarded
        // pointer become null.
        player->setCompletedPlayingBlock([&calls](ListPlayerView* p) {
            ++calls;
            p->destroyPlayer();
        });
        StatusBar::setHidden(true);
        stage.engine()->becomeReady(4.5);
        // The item ends between the ticks at 4 s and 5 s, so a check made at ticks alone would
        // miss the exact end. The further 2 s give a later tick the chance to report it twice.
        stage.advance(4500);
        stage.advance(2000);
        QCOMPARE(calls, 1);
        QVERIFY(!StatusBar::isHidden());
        stage.harness.settle();
        QVERIFY(player.isNull());
        QVERIFY(stage.host->children().isEmpty());
    }

    void spinnerTurnsWhileNothingIsBufferedAhead()
    {
        PlayerStage stage;
        ListPlayerView* player = playerOn(stage);
        FakeMediaEngine* engine = stage.engine();
        engine->becomeReady(100);
        engine->setBuffered(0, 30);
        // 30 s buffered of 100 s gives 0.3 on the slider's second track. Playback is at the start,
        // so there is media ahead and no spinner.
        QCOMPARE(player->slider()->middleValue(), 0.3);
        QVERIFY(!player->activityIndicatorView()->isVisible());
        stage.advance(40000);
        // Position and buffer now both stand at 40 s. Nothing is left ahead, so the spinner turns
        // although the buffer has grown since the last report.
        engine->setBuffered(0, 40);
        QVERIFY(player->activityIndicatorView()->isVisible());
        QVERIFY(player->activityIndicatorView()->isAnimating());
    }

    void zoomButtonTakesTheWholeWindowAndBack()
    {
        PlayerStage stage;
        ListPlayerView* player = playerOn(stage);
        stage.engine()->becomeReady(60);
        stage.engine()->pushFrame(PlayerStage::testFrame());
        StatusBar::setHidden(false);
        QTest::mousePress(player->zoomScreenBtn(), Qt::LeftButton);
        QVERIFY(player->isFullScreen());
        QVERIFY(player->zoomScreenBtn()->isSelected());
        // Parent, button and status bar change on touch down; the frame needs moveMs to arrive.
        // The release later on does not toggle again, otherwise the next press would enter full
        // screen instead of leaving it.
        QCOMPARE(player->parentWidget(), &stage.window);
        QVERIFY(StatusBar::isHidden());
        stage.advance(ListPlayerView::moveMs);
        QCOMPARE(player->geometry(), stage.window.rect());
        // In full screen the bar stands upright along the left edge, 40 points wide and as tall as
        // the window.
        QCOMPARE(player->bottomBar()->geometry(), QRect(0, 0, 40, 667));
        ViewAlpha::setAlpha(player->bottomBar(), 0.7);
        TestHarness::grab(&stage.window, QStringLiteral("xlplayer-full-screen"));
        QTest::mouseRelease(player->zoomScreenBtn(), Qt::LeftButton);

        QTest::mousePress(player->zoomScreenBtn(), Qt::LeftButton);
        QVERIFY(!player->isFullScreen());
        QCOMPARE(player->parentWidget(), stage.host);
        QVERIFY(!StatusBar::isHidden());
        stage.advance(ListPlayerView::moveMs);
        QCOMPARE(player->geometry(), QRect(0, 0, 375, 375));
        QCOMPARE(player->bottomBar()->geometry(), QRect(0, 335, 375, 40));
    }

    void boundRowScrolledAwayFloatsOrDestroys()
    {
        PlayerStage stage(QRect(0, 64, 375, 603));
        auto* table = new TableView(TableView::Style::Plain, stage.host);
        table->setGeometry(stage.host->rect());
        table->registerClass<TableViewCell>(QStringLiteral("row"));
        Rows rows;
        table->setDataSource(&rows);
        table->reloadData();
        table->show();
        const IndexPath row = IndexPath::forRow(1);
        auto* player = new ListPlayerView;
        player->setVideoUrl(QStringLiteral("http://media.test/v/8.mp4"));
        player->playerBindTableView(table, row);
        player->playerScrollIsSupportSmallWindowPlay(false);
        player->setGeometry(0, 0, 375, 300);
        player->setParent(table->cellForRow(row));
        player->show();
        stage.engine()->becomeReady(60);
        stage.engine()->pushFrame(PlayerStage::testFrame());
        // Row 1 begins below row 0 at 300, in the table's content coordinates. These do not change
        // when the table scrolls, so they can be compared with the visible range.
        QCOMPARE(player->currentPlayCellRect(), QRectF(0, 300, 375, 300));

        // Row above the visible area: the small window in the table's bottom right corner.
        table->setContentOffset(QPointF(0, 700));
        // The player is told about each scroll by this call. At offset 700 the visible range
        // starts below the row's end at 600, and with true the player moves to the window instead
        // of going away.
        player->playerScrollIsSupportSmallWindowPlay(true);
        QVERIFY(player->smallWinPlaying());
        QCOMPARE(player->parentWidget(), &stage.window);
        stage.advance(ListPlayerView::moveMs);
        // The small window is half the row's size: 375 x 300 becomes 187 x 150, with 187.5 cut. It
        // touches the right and bottom edges, at 188 and 517.
        QCOMPARE(player->geometry(), QRect(375 - 187, 667 - 150, 187, 150));
        TestHarness::grab(&stage.window, QStringLiteral("xlplayer-small-window"));

        // Back in view: it returns into the row.
        table->setContentOffset(QPointF(0, 100));
        player->playerScrollIsSupportSmallWindowPlay(true);
        // At offset 100 the table shows 100 to 703, which contains the row from 300 to 600, so the
        // player goes back into the cell and takes its full frame.
        QVERIFY(!player->smallWinPlaying());
        stage.advance(ListPlayerView::moveMs);
        QCOMPARE(player->parentWidget(), table->cellForRow(row));
        QCOMPARE(player->geometry(), QRect(0, 0, 375, 300));

        // In view and not allowed: nothing; scrolled away and not allowed: destroyed.
        QPointer<ListPlayerView> guard(player);
        player->playerScrollIsSupportSmallWindowPlay(false);
        QCOMPARE(player->parentWidget(), table->cellForRow(row));
        table->setContentOffset(QPointF(0, 700));
        player->playerScrollIsSupportSmallWindowPlay(false);
        // Playback has to stop at once, not when the object is deleted, or the sound would go on
        // until then.
        QVERIFY(!stage.engine()->isPlaying());
        // A deletion asked for with deleteLater waits for an event loop. Sending the
        // DeferredDelete events by hand carries it out here, so the guarded pointer can be checked
        // on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }
};

LUMEKO_TEST(ListPlayerViewTest)
#include "ListPlayerViewTest.moc"
