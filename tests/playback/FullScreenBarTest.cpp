#include "playback/BufferedProgressSlider.h"
#include "playback/InlinePlayerView.h"
#include "playback/ListPlayerView.h"
#include "playback/PlayerButton.h"
#include "playback/PlayerControlBar.h"
#include "tests/playback/PlayerStage.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestRegistry.h"

#include <QSlider>
#include <QTest>

namespace {
// Where a point of the bar's row shows on the window, turned or not.
QPoint rowPointOnWindow(PlayerControlBar* bar, QWidget* window, QPointF inRow)
{
    return window->mapFromGlobal(bar->mapToGlobal(bar->mapFromRow(inRow).toPoint()));
}

// One player kind as full screen is driven on it.
struct FullScreenPlayer {
    QWidget* view = nullptr;
    PlayerControlBar* bar = nullptr;
    QWidget* slider = nullptr;
    QWidget* fullScreenButton = nullptr;
    std::function<void()> enter;
    std::function<void()> leave;
};

FullScreenPlayer fullScreenInline(PlayerStage& stage, int orientation)
{
    auto* player = new InlinePlayerView(stage.host->rect(), QStringLiteral("http://media.test/v/1.mp4"), stage.host);
    player->show();
    return {player,
            player->bottomView(),
            player->progressSlider(),
            player->fullScreenBtn(),
            [player, orientation] { player->enterFullScreen(orientation); },
            [player, &stage] {
                player->returnTo(stage.host);
                stage.advance(500);
            }};
}

FullScreenPlayer fullScreenList(PlayerStage& stage)
{
    auto* player = new ListPlayerView;
    player->setVideoUrl(QStringLiteral("http://media.test/v/7.mp4"));
    player->setGeometry(stage.host->rect());
    player->setParent(stage.host);
    player->show();
    // The bar's own button goes there and back; both ways it sits on the bar.
    const auto zoom = [player, &stage] {
        const QPointF button = QRectF(player->zoomScreenBtn()->geometry()).center();
        ScreenDriver(&stage.window).tapAt(rowPointOnWindow(player->bottomBar(), &stage.window, button));
        stage.advance(ListPlayerView::moveMs);
    };
    return {player, player->bottomBar(), player->slider(), player->zoomScreenBtn(), zoom, zoom};
}

// A point of the slider (a fraction of its length along, in the middle across) on the window.
QPoint onWindow(const FullScreenPlayer& player, QWidget* window, double along)
{
    const QPointF inRow =
        player.slider->geometry().topLeft() + QPointF(along * player.slider->width(), player.slider->height() / 2.0);
    return rowPointOnWindow(player.bar, window, inRow);
}

QRect barOnWindow(const FullScreenPlayer& player, QWidget* window)
{
    return {window->mapFromGlobal(player.bar->mapToGlobal(QPoint(0, 0))), player.bar->size()};
}
}

// Full screen turns the picture a quarter turn on the portrait window; the control bar turns
// with it, lying along the long side that is the picture's bottom, and its slider seeks the
// picture's way round. Leaving full screen puts everything back where it was.
class FullScreenBarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barLiesAlongTheTurnedPicturesBottom_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QRect>("edge");
        QTest::addColumn<bool>("topToBottom");
        QTest::addColumn<bool>("drag");
        // Turned clockwise, the picture's bottom is the window's left edge and its left-to-right
        // runs down; counter-clockwise, the right edge, running up.
        QTest::newRow("inline, turned clockwise, drag") << "inline" << 4 << QRect(0, 0, 40, 667) << true << true;
        QTest::newRow("inline, turned counter-clockwise, drag")
            << "inline" << 3 << QRect(335, 0, 40, 667) << false << true;
        QTest::newRow("list, tap") << "list" << 0 << QRect(0, 0, 40, 667) << true << false;
        QTest::newRow("list, drag") << "list" << 0 << QRect(0, 0, 40, 667) << true << true;
    }
    void barLiesAlongTheTurnedPicturesBottom()
    {
        QFETCH(QString, kind);
        QFETCH(int, orientation);
        QFETCH(QRect, edge);
        QFETCH(bool, topToBottom);
        QFETCH(bool, drag);
        PlayerStage stage;
        FullScreenPlayer player =
            kind == QLatin1String("inline") ? fullScreenInline(stage, orientation) : fullScreenList(stage);
        FakeMediaEngine* engine = stage.engine();
        engine->becomeReady(100);
        engine->pushFrame(PlayerStage::testFrame());
        const QRect portraitBar = barOnWindow(player, &stage.window);
        const QRect portraitSlider(stage.window.mapFromGlobal(player.slider->mapToGlobal(QPoint(0, 0))),
                                   player.slider->size());
        QCOMPARE(portraitBar, QRect(0, 64 + 335, 375, 40));

        // Controls shown by a tap on the picture; then into full screen.
        ScreenDriver driver(&stage.window);
        driver.tapAt(QPoint(100, 150));
        stage.advance(500);
        player.enter();
        QCOMPARE(barOnWindow(player, &stage.window), edge);
        QCOMPARE(player.bar->rowSize(), QSize(667, 40));
        // The slider runs along the strip, the picture's way round.
        const QPoint start = onWindow(player, &stage.window, 0.1);
        const QPoint end = onWindow(player, &stage.window, 0.9);
        QVERIFY(edge.contains(start) && edge.contains(end));
        QCOMPARE(start.x(), end.x());
        QCOMPARE(start.y() < end.y(), topToBottom);
        QVERIFY(qAbs(end.y() - start.y()) > 300);

        const double before = engine->lastSeek();
        if (drag)
            driver.drag(onWindow(player, &stage.window, 0.0), onWindow(player, &stage.window, 0.8));
        else
            driver.tapAt(onWindow(player, &stage.window, 0.8));
        QVERIFY(engine->lastSeek() != before);
        QVERIFY2(qAbs(engine->lastSeek() - 80) <= 3, qPrintable(QString::number(engine->lastSeek())));
        if (kind == QLatin1String("inline") && orientation == 4)
            TestHarness::grab(&stage.window, QStringLiteral("zelplayer-full-screen-bar"));
        if (kind == QLatin1String("list") && drag)
            TestHarness::grab(&stage.window, QStringLiteral("xlplayer-full-screen-bar"));

        player.leave();
        QCOMPARE(player.bar->quarterTurns(), 0);
        QCOMPARE(barOnWindow(player, &stage.window), portraitBar);
        QCOMPARE(player.slider->window(), &stage.window);
        QCOMPARE(QRect(stage.window.mapFromGlobal(player.slider->mapToGlobal(QPoint(0, 0))), player.slider->size()),
                 portraitSlider);
    }
};

LUMEKO_TEST(FullScreenBarTest)
#include "FullScreenBarTest.moc"
