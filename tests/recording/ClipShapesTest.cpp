#include "platform/foundation/Sandbox.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/QtMedia.h"
#include "platform/media/TestPattern.h"
#include "platform/media/TestPatternWriter.h"
#include "platform/services/AlbumChooser.h"
#include "platform/services/ImagePickerController.h"
#include "playback/ListPlayerView.h"
#include "recording/ClipPreviewViewController.h"
#include "recording/CoverPickerViewController.h"
#include "recording/PublishViewController.h"
#include "recording/RecordingBottomPanel.h"
#include "tests/recording/RecordingStage.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTest>
#include <QtMath>
#include <algorithm>
#include <utility>

namespace {
// Where a picture lies in an area of a grab: the box of its lit pixels and the centre of the
// pattern's red mark.
struct Placement {
    QRect lit;
    QPointF mark;
};

bool isLit(QRgb pixel)
{
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= 12;
}

Placement placementIn(const QImage& grab, const QRect& area)
{
    Placement found;
    QPointF markSum;
    int markCount = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = grab.pixel(x, y);
            if (isLit(pixel))
                found.lit |= QRect(x, y, 1, 1);
            if (TestPattern::isCentreColour(pixel)) {
                markSum += QPointF(x, y);
                ++markCount;
            }
        }
    found.mark = markCount ? markSum / markCount : QPointF(-1, -1);
    return found;
}

// The edges of the area a picture is fitted to (its outermost whole rows and columns) where some
// pixel is not lit: a band the frame's conversion left empty.
QStringList unlitEdges(const QImage& grab, const QRectF& fitted)
{
    const int left = qCeil(fitted.left()), right = qFloor(fitted.right()) - 1;
    const int top = qCeil(fitted.top()), bottom = qFloor(fitted.bottom()) - 1;
    const auto columnLit = [&](int x) {
        for (int y = top; y <= bottom; ++y)
            if (!isLit(grab.pixel(x, y)))
                return false;
        return true;
    };
    const auto rowLit = [&](int y) {
        for (int x = left; x <= right; ++x)
            if (!isLit(grab.pixel(x, y)))
                return false;
        return true;
    };
    QStringList unlit;
    if (!columnLit(left))
        unlit << QStringLiteral("left");
    if (!columnLit(right))
        unlit << QStringLiteral("right");
    if (!rowLit(top))
        unlit << QStringLiteral("top");
    if (!rowLit(bottom))
        unlit << QStringLiteral("bottom");
    return unlit;
}

// An empty band: a whole row or column along an edge without a lit pixel.
bool hasEmptyBand(const QImage& picture)
{
    const auto rowEmpty = [&picture](int y) {
        for (int x = 0; x < picture.width(); ++x)
            if (isLit(picture.pixel(x, y)))
                return false;
        return true;
    };
    const auto columnEmpty = [&picture](int x) {
        for (int y = 0; y < picture.height(); ++y)
            if (isLit(picture.pixel(x, y)))
                return false;
        return true;
    };
    return picture.isNull() || rowEmpty(0) || rowEmpty(picture.height() - 1) || columnEmpty(0)
        || columnEmpty(picture.width() - 1);
}
}

// A user's own clip of any shape, taken from the album, through the real media engine: the
// preview shows it whole (to every edge from its first frame) and centred in its square and
// plays it, the publish screen's cover and the cover picker's first square have no empty band,
// and the picker's hint shows only where a drag moves the square.
class ClipShapesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyShapePreviewsCentredAndCoversWhole_data()
    {
        QTest::addColumn<QSize>("shape");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<bool>("fullChroma");
        QTest::newRow("landscape 1280x720") << QSize(1280, 720) << 0 << false;
        QTest::newRow("landscape 1280x720, full colour") << QSize(1280, 720) << 0 << true;
        QTest::newRow("portrait 720x1280") << QSize(720, 1280) << 0 << false;
        QTest::newRow("portrait 360x640, recorded turned") << QSize(360, 640) << 90 << false;
        QTest::newRow("square 480x480") << QSize(480, 480) << 0 << false;
        QTest::newRow("odd landscape 854x480") << QSize(854, 480) << 0 << false;
        QTest::newRow("odd portrait 202x358") << QSize(202, 358) << 0 << false;
    }
    void everyShapePreviewsCentredAndCoversWhole()
    {
        QFETCH(QSize, shape);
        QFETCH(int, rotation);
        QFETCH(bool, fullChroma);
        // The real engine, and the window as its first frame left it: grabbed on the turn of the
        // event loop after the view took that frame (this handler comes before the view's). No
        // second frame is waited for: the backend drops the frames it decodes too late, so on a
        // loaded machine a short clip may show no other. The stage (and the engine with it) goes
        // before these, and the factory goes back to the plain engine with the row.
        QImage firstShown;
        bool grabQueued = false;
        RecordingStage stage;
        const auto plainEngine = qScopeGuard([] { MediaEngine::setFactory(nullptr); });
        QWidget* grabbed = &stage.window;
        QImage* shown = &firstShown;
        bool* queued = &grabQueued;
        MediaEngine::setFactory([grabbed, shown, queued](QObject* parent) {
            MediaEngine* made = QtMedia::loaded().createEngine(parent);
            QObject::connect(made, &MediaEngine::frameReady, made, [made, grabbed, shown, queued] {
                if (std::exchange(*queued, true))
                    return;
                QMetaObject::invokeMethod(
                    made, [grabbed, shown] { *shown = grabbed->grab().toImage(); }, Qt::QueuedConnection);
            });
            return made;
        });
        stage.open();
        ImagePickerController::showChooserForTesting();
        const QString name = QStringLiteral("clip-%1x%2.mp4").arg(shape.width()).arg(shape.height());
        TestPatternClip clip{shape, rotation, 3.0, 10, true, true};
        clip.fullChroma = fullChroma;
        QVERIFY(TestPatternWriter::write(Sandbox::album() + '/' + name, clip));

        // From the recording screen's album button to the preview.
        QVERIFY(stage.driver.tap(stage.screen->bottomPanel()->albumButton()));
        stage.settle();
        auto* chooser = stage.driver.find<AlbumChooser>("albumChooser");
        QVERIFY(chooser);
        const QList<QListWidgetItem*> rows = chooser->list()->findItems(name, Qt::MatchStartsWith);
        QCOMPARE(rows.size(), 1);
        const QRect row = chooser->list()->visualItemRect(rows.first());
        stage.driver.tapAt(chooser->list()->viewport()->mapTo(&stage.window, row.center()));
        stage.settle();
        stage.window.finishTransition();
        stage.road->finishTransition();
        ClipPreviewViewController* preview = stage.preview();
        QVERIFY(preview);
        ListPlayerView* player = preview->player();
        QVERIFY(player);
        MediaEngine* engine = player->player();
        bool ended = false;
        const QObject endWatch;
        QObject::connect(engine, &MediaEngine::endOfItem, &endWatch, [&ended] { ended = true; });

        // It plays: the position moves on and a picture is shown.
        QVERIFY(TestHarness::waitForEngine([engine] { return engine->status() != MediaEngine::Status::Unknown; }));
        QCOMPARE(engine->status(), MediaEngine::Status::Ready);
        // Seen while it plays, or from the tick at its end: on a loaded machine the main loop may
        // not turn while the position lies past half a second before the end takes it back to 0.
        double furthest = 0;
        const QObject tickWatch;
        QObject::connect(engine, &MediaEngine::positionTick, &tickWatch,
                         [&furthest](double seconds) { furthest = qMax(furthest, seconds); });
        QVERIFY(TestHarness::waitForEngine([engine, &furthest] {
            furthest = qMax(furthest, engine->position());
            return furthest > 0.5;
        }));
        QVERIFY(!player->findChild<QWidget*>("videoFailedView")
                || !player->findChild<QWidget*>("videoFailedView")->isVisible());

        // Whole and centred in the square under the top.
        const QRect square(player->mapTo(&stage.window, QPoint(0, 0)), player->size());
        QVERIFY2(stage.window.rect().contains(square),
                 qPrintable(QStringLiteral("player at %1,%2 %3x%4")
                                .arg(square.x())
                                .arg(square.y())
                                .arg(square.width())
                                .arg(square.height())));
        const QSize upright = shape;
        const QSize fitted = upright.scaled(square.size(), Qt::KeepAspectRatio);
        // The first frame shown fills its place to every edge.
        QVERIFY(TestHarness::waitForEngine([&firstShown] { return !firstShown.isNull(); }));
        const QSizeF fittedExactly = QSizeF(upright).scaled(QSizeF(square.size()), Qt::KeepAspectRatio);
        const QRectF placed(QRectF(square).center() - QPointF(fittedExactly.width(), fittedExactly.height()) / 2,
                            fittedExactly);
        QVERIFY2(unlitEdges(firstShown, placed).isEmpty(),
                 qPrintable(QStringLiteral("first frame unlit at its %1 edge")
                                .arg(unlitEdges(firstShown, placed).join(QStringLiteral(", ")))));
        // Judged on a frame of the playing clip: on a loaded machine the view may still hold the
        // one the engine paused on when the position has moved on. Once the clip has ended the
        // view keeps its last frame, and that one decides.
        Placement seen;
        const auto isWhole = [&] {
            seen = placementIn(stage.window.grab().toImage(), square);
            return qAbs(seen.lit.width() - fitted.width()) <= 2 && qAbs(seen.lit.height() - fitted.height()) <= 2;
        };
        QVERIFY(TestHarness::waitForEngine([&] { return isWhole() || ended; }));
        const bool whole = isWhole();
        TestHarness::grab(&stage.window, "clip-shape-preview-" + QString(QTest::currentDataTag()).replace(' ', '-'));
        const QString where = QStringLiteral("picture at %1,%2 %3x%4, mark at %5,%6 in %7,%8 %9x%10")
                                  .arg(seen.lit.x())
                                  .arg(seen.lit.y())
                                  .arg(seen.lit.width())
                                  .arg(seen.lit.height())
                                  .arg(seen.mark.x())
                                  .arg(seen.mark.y())
                                  .arg(square.x())
                                  .arg(square.y())
                                  .arg(square.width())
                                  .arg(square.height());
        QVERIFY2(whole, qPrintable(where));
        QVERIFY2((QPointF(seen.lit.center()) - QPointF(square.center())).manhattanLength() <= 3, qPrintable(where));
        QVERIFY2((seen.mark - QPointF(square.center())).manhattanLength() <= 4, qPrintable(where));

        // The publish screen's first cover, then the picker's first square, confirmed as it opens.
        QVERIFY(stage.driver.tap("nextButton"));
        stage.road->finishTransition();
        auto* publish = qobject_cast<PublishViewController*>(stage.road->topViewController());
        QVERIFY(publish);
        QVERIFY(TestHarness::waitForEngine([publish] { return !publish->cover().isNull(); }));
        QVERIFY(!hasEmptyBand(publish->cover()));
        QVERIFY(stage.driver.tap("cutImage"));
        stage.window.finishTransition();
        CoverPickerViewController* picker = nullptr;
        QVERIFY(TestHarness::waitForEngine([&stage, &picker] {
            for (auto* open : stage.window.findChildren<CoverPickerViewController*>())
                if (open->isVisible() && !open->frames().isEmpty() && open->framesPending() == 0)
                    picker = open;
            return picker != nullptr;
        }));
        QCOMPARE(stage.driver.find("tipsLabel")->isVisible(), upright.width() != upright.height());
        TestHarness::grab(&stage.window,
                          "clip-shape-cover-picker-" + QString(QTest::currentDataTag()).replace(' ', '-'));
        // The crop window shows the square that confirming hands back.
        QWidget* window = picker->cropArea();
        const QRect crop(window->mapTo(&stage.window, QPoint(0, 0)), window->size());
        const Placement cropSeen = placementIn(stage.window.grab().toImage(), crop);
        QVERIFY2(cropSeen.lit == crop,
                 qPrintable(QStringLiteral("crop window %1,%2 %3x%4, lit %5,%6 %7x%8")
                                .arg(crop.x())
                                .arg(crop.y())
                                .arg(crop.width())
                                .arg(crop.height())
                                .arg(cropSeen.lit.x())
                                .arg(cropSeen.lit.y())
                                .arg(cropSeen.lit.width())
                                .arg(cropSeen.lit.height())));
        QVERIFY(stage.driver.tap("confirmButton"));
        stage.window.finishTransition();
        stage.settle();
        const QImage chosen = publish->cover();
        QCOMPARE(chosen.width(), chosen.height());
        QVERIFY(!hasEmptyBand(chosen));
    }
};

LUMEKO_TEST(ClipShapesTest)
#include "ClipShapesTest.moc"
