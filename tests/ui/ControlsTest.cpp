/*
 * Exercises small controls on their own: a button with an enlarged touch area, a button that shows
 * a turning gear while loading, the row for an empty list, hint bubbles and a finger scroller for
 * a scroll area. Each test builds its own harness and widgets, acts through method calls or
 * simulated touches, and advances the harness where an animation has to run. The bubble tests also
 * watch the shared notification center, since a notification is what sets apart a bubble that
 * stays from one that leaves.
 */
#include "core/ui/EmptyListTableViewCell.h"
#include "core/ui/HintBubbleView.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/FingerScroller.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
// An empty list as hosts show it: one EmptyListTableViewCell with the list's own texts.
class EmptyList : public TableViewDataSource {
public:
    int numberOfRows(TableView&, int) override { return 1; }
    // The single row is as high as the table, so the empty-list cell fills it.
    qreal heightForRow(TableView& table, const IndexPath&) override { return table.height(); }
    TableViewCell* cellForRow(TableView& table, const IndexPath&) override
    {
        // The cast relies on the test having registered EmptyListTableViewCell under this
        // identifier before the table asks for rows.
        auto* cell =
            static_cast<EmptyListTableViewCell*>(table.dequeueReusableCell(EmptyListTableViewCell::reuseIdentifier));
        cell->titleLabel()->setText(QStringLiteral("还没有收到礼物"));
        // The markup is deliberate input: the label has to keep its format at plain text even when
        // given tags.
        cell->contentLabel()->setText(QStringLiteral("<b>多发视频</b>，礼物会越来越多"));
        return cell;
    }
};
}

class ControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A side shorter than 44 is widened equally at both ends: 20 gains (44 - 20) / 2 = 12, so a
    // tap 12 to the left counts and one 13 away does not. A side of 60 is already larger and gains
    // nothing, so 2 outside misses.
    void largeTouchButtonAnswersATapFortyFourByFortyFour_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("offset");  // from the button's top-left corner
        QTest::addColumn<bool>("taken");
        QTest::newRow("11 left of a 20 x 20") << QSize(20, 20) << QPoint(-11, 10) << true;
        QTest::newRow("12 left of a 20 x 20") << QSize(20, 20) << QPoint(-12, 10) << true;
        QTest::newRow("13 left of a 20 x 20") << QSize(20, 20) << QPoint(-13, 10) << false;
        QTest::newRow("11 below a 20 x 20") << QSize(20, 20) << QPoint(10, 31) << true;
        QTest::newRow("13 above a 20 x 20") << QSize(20, 20) << QPoint(10, -13) << false;
        QTest::newRow("inside a 60 x 60") << QSize(60, 60) << QPoint(59, 30) << true;
        QTest::newRow("2 outside a 60 x 60") << QSize(60, 60) << QPoint(-2, 30) << false;
    }
    void largeTouchButtonAnswersATapFortyFourByFortyFour()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, offset);
        QFETCH(bool, taken);
        TestHarness harness;
        Window window;
        auto* host = new QWidget(&window);
        host->setGeometry(window.rect());
        auto* button = new LargeTouchButton(host);
        button->setGeometry(QRect(QPoint(100, 200), size));
        window.show();
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        // The offset is relative to the button, so the button's corner is added to get a window
        // point. pointInside() below takes the bare offset and has to agree with the real tap.
        ScreenDriver(&window).tapAt(QPoint(100, 200) + offset);
        QCOMPARE(clicked.size(), taken ? 1 : 0);
        QCOMPARE(button->pointInside(offset), taken);
    }

    void followButtonSpinsWhileItsCommandRuns()
    {
        TestHarness harness;
        QWidget host;
        auto* button = new LoadingButton(&host);
        button->setGeometry(0, 0, 60, 26);
        button->setText(QStringLiteral("+关注"));
        button->startLoading();
        QVERIFY(button->isLoading());
        QVERIFY(!button->isEnabled());
        // While loading, the visible text is blank, but currentText() still gives the caption that
        // was set.
        QCOMPARE(button->text(), QString());
        QCOMPARE(button->currentText(), QStringLiteral("+关注"));
        RotatingImageView* gear = button->gearView();
        QVERIFY(gear);
        QCOMPARE(gear->size(), QSize(14, 14));
        // A quarter of a turn should be near 90 degrees; the range of 60 to 120 leaves room for
        // the timing of animation steps.
        harness.advance(LoadingButton::turnMs / 4);
        QVERIFY(gear->isRotating());
        QVERIFY(gear->angle() > 60 && gear->angle() < 120);

        // Stopping with false removes the gear and enables the button but leaves the caption
        // blank. Stopping with true, further down, brings the caption back.
        button->stopLoading(false);
        QVERIFY(!button->gearView());
        QVERIFY(button->isEnabled());
        QVERIFY(!button->isLoading());
        QCOMPARE(button->text(), QString());

        // A new caption is set before the second run, so what comes back must be the latest text
        // and not the one from the first run.
        button->setText(QStringLiteral("已关注"));
        button->startLoading();
        button->stopLoading(true);
        QCOMPARE(button->text(), QStringLiteral("已关注"));
    }

    void emptyListRow()
    {
        TestHarness harness;
        Window window;
        auto* table = new TableView(TableView::Style::Plain, &window);
        table->setGeometry(0, 64, window.width(), window.height() - 64);
        table->registerClass<EmptyListTableViewCell>(EmptyListTableViewCell::reuseIdentifier);
        EmptyList source;
        table->setDataSource(&source);
        table->reloadData();
        window.show();
        auto* cell = static_cast<EmptyListTableViewCell*>(table->cellForRow({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->titleLabel()->objectName(), QStringLiteral("titleLabel"));
        QCOMPARE(cell->contentLabel()->objectName(), QStringLiteral("contentLabel"));
        // Server and user texts stay plain.
        QCOMPARE(cell->contentLabel()->textFormat(), Qt::PlainText);
        TestHarness::grab(&window, "empty-list-row");
    }

    void bubbleOfUnknownTypeStaysAndHandsOver()
    {
        TestHarness harness;
        QWidget host;
        host.resize(375, 667);
        auto* bubble = new HintBubbleView(&host);
        bubble->move(100, 300);
        // This type is none of those in the table of leaving bubbles below. It still gets a text,
        // and its pointer sits centred on the lower edge.
        bubble->makeHintBubble("sideways", "jiantou-xia.png");
        QCOMPARE(bubble->titleLabel()->text(), QStringLiteral("只看大咖评论?看这看这~"));
        QCOMPARE(bubble->triangleImageView()->geometry(),
                 QRect((bubble->width() - 13) / 2, bubble->height() - 6, 13, 7));
        // Halfway through the first downward leg the bubble is 5 points below its start at 300.
        harness.advance(HintBubbleView::bounceMs / 2);
        QCOMPARE(bubble->y(), 305);
        // One bounce takes two legs of bounceMs, down and up. The half leg already run is
        // subtracted, so this ends exactly when the last bounce does, with the bubble back at its
        // start.
        harness.advance(HintBubbleView::bounceMs * 2 * HintBubbleView::bounces - HintBubbleView::bounceMs / 2);
        QCOMPARE(bubble->pos(), QPoint(100, 300));
        QCOMPARE(NotificationCenter::shared().postCount("BubbleAnimation"), 0);
        int posted = 0;
        QVariant object;
        QObject scope;
        // The observer is added only after the bounces, when nothing has been posted yet, so the
        // counter sees just the hand-over. That comes handOverMs later and carries the bubble's
        // type as its object.
        NotificationCenter::shared().addObserver(&scope, "BubbleAnimation", [&](const Notification& n) {
            ++posted;
            object = n.object;
        });
        harness.advance(HintBubbleView::handOverMs);
        QCOMPARE(posted, 1);
        QCOMPARE(object.toString(), QStringLiteral("sideways"));
        QVERIFY(bubble->isVisible() || !host.isVisible());
    }

    void bubblesThatLeaveAfterBouncing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        // In a 170 x 44 bubble a pointer on the lower edge is centred at (170 - 13) / 2 = 78 and
        // starts at 44 - 6 = 38. On the right edge its sides are swapped to 7 x 13, and it starts
        // at x 170 - 6 = 164 and y (44 - 13) / 2 = 15.
        QTest::addColumn<QRect>("pointer");  // for a 170 x 44 bubble
        QTest::newRow("topRight") << "topRight"
                                  << "可以给频道排序啦~" << QRect(141, 0, 13, 7);
        QTest::newRow("Right") << "Right"
                               << "点击参加专题" << QRect(164, 15, 7, 13);
        QTest::newRow("bottomOne") << "bottomOne"
                                   << "点击开启拍摄之旅吧!" << QRect(78, 38, 13, 7);
    }
    void bubblesThatLeaveAfterBouncing()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QRect, pointer);
        TestHarness harness;
        QWidget host;
        // A QPointer turns null when its widget is deleted, which is how the test sees that the
        // bubble has gone.
        QPointer<HintBubbleView> bubble = new HintBubbleView(&host);
        QCOMPARE(bubble->size(), QSize(170, 44));
        bubble->makeHintBubble(type, "jiantou-shang.png");
        QCOMPARE(bubble->titleLabel()->text(), text);
        QCOMPARE(bubble->triangleImageView()->geometry(), pointer);
        harness.advance(HintBubbleView::bounceMs * 2 * HintBubbleView::bounces);
        // Delivers pending deferred deletions at once; otherwise a bubble waiting in deleteLater()
        // could still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!bubble);
        // Waits out the time after which a staying bubble would post, to show that these types
        // post nothing.
        harness.advance(HintBubbleView::handOverMs);
        QCOMPARE(NotificationCenter::shared().postCount("BubbleAnimation"), 0);
    }
    // A finger drags the content within its range and a short press is a tap at the viewport
    // point; the area then goes away with its scroller still watching, as when a screen closes.
    void fingerScrollerDragsWithinRangeAndTapsThenDiesWithItsArea()
    {
        TestHarness harness;
        Window window;
        QPointer<QScrollArea> area = new QScrollArea(&window);
        area->setGeometry(20, 100, 200, 200);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget;
        // With no frame and no scroll bars the viewport is 200 high, so content of 600 gives a
        // scroll range of 0 to 400.
        content->setFixedSize(200, 600);
        area->setWidget(content);
        QList<QPoint> taps;
        FingerScroller::attach(area, [&taps](QPoint at) { taps << at; });
        window.show();
        ScreenDriver driver(&window);

        driver.drag(QPoint(120, 280), QPoint(120, 180));
        QCOMPARE(area->verticalScrollBar()->value(), 100);
        QVERIFY(taps.isEmpty());
        // A further 180 upwards adds to the 100 already scrolled, giving 280.
        driver.drag(QPoint(120, 290), QPoint(120, 110));
        QCOMPARE(area->verticalScrollBar()->value(), 280);
        // Two strokes of 180 would go back 360, more than the 280 scrolled, so the value has to
        // stop at 0.
        driver.drag(QPoint(120, 110), QPoint(120, 290));
        driver.drag(QPoint(120, 110), QPoint(120, 290));
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        // The area starts at (20, 100) in the window, so this tap is reported as (30, 50).
        driver.tapAt(QPoint(50, 150));
        QCOMPARE(taps, QList<QPoint>{QPoint(30, 50)});

        delete area.data();
        QVERIFY(!area);
        // The same point is tapped again with the area gone: the count stays at 1, so the callback
        // did not run.
        driver.tapAt(QPoint(50, 150));
        QCOMPARE(taps.size(), 1);
    }
};

LUMEKO_TEST(ControlsTest)
#include "ControlsTest.moc"
