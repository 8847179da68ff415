#include "core/ui/HintBubbleView.h"
#include "core/ui/LargeTouchButton.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "playback/AnchoredBubble.h"
#include "playback/CommentInputBar.h"
#include "playback/EmojiKeyboardView.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoDetailTableViewCell.h"
#include "tests/playback/DetailStage.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {
constexpr qint64 slideMs = 1500;

// Where a view is in the window, as the user sees it.
QRect onScreen(DetailStage& s, QWidget* view)
{
    return QRect(view->mapTo(&s.window, QPoint()), view->size());
}

// A hint is seen whole: its text is set and nothing between it and the window cuts it.
bool seenWhole(DetailStage& s, HintBubbleView* bubble, const QString& text)
{
    if (!bubble || !bubble->isVisible() || bubble->titleLabel()->text() != text)
        return false;
    const QRect frame = onScreen(s, bubble);
    return s.window.rect().contains(frame) && bubble->visibleRegion().boundingRect() == bubble->rect();
}

// A finger drags the detail table up by `points` (down for a negative count), in strokes that
// start on its left margin, as a thumb scrolls; each stroke settles before the next.
void fingerScroll(DetailStage& s, int points)
{
    const QRect table = onScreen(s, s.screen->tableView());
    const int span = table.height() - 40;
    while (points != 0) {
        const int stroke = std::clamp(points, -span, span);
        const QPoint start(12, stroke > 0 ? table.bottom() - 20 : table.top() + 20);
        s.driver.drag(start, start - QPoint(0, stroke), 10);
        s.harness.advance(1000);
        s.harness.settle();
        points -= stroke;
    }
}

// The comments' header, once the list has made it.
QWidget* commentHeader(DetailStage& s)
{
    return s.driver.find("detailHeaderView");
}

bool wholeInTable(DetailStage& s, QWidget* view)
{
    return view && view->isVisible() && onScreen(s, s.screen->tableView()).contains(onScreen(s, view));
}

// The comments' header, where its hint lies, is whole in the list's view.
bool headerAndHintPlaceInTable(DetailStage& s)
{
    return wholeInTable(s, commentHeader(s));
}

// Clock time passes in small steps until `done`, as the hints hand over one to the next.
bool advanceUntil(DetailStage& s, const std::function<bool()>& done, qint64 limitMs = 20000)
{
    for (qint64 passed = 0; passed <= limitMs; passed += 100) {
        s.harness.settle();
        if (done())
            return true;
        s.harness.advance(100);
    }
    return false;
}
}

class DetailCommentBarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { DeviceProfile::setScreenSize(QSize(375, 667)); }

    void screens_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }

    // The box's focus brings the keyboard: the screen dims and goes up by its height, so the
    // bar rides on it; the emoji keyboard lies in the screen, which then stays down.
    void focusDimsAndLiftsTheBarOverTheKeyboard_data() { screens_data(); }
    void focusDimsAndLiftsTheBarOverTheKeyboard()
    {
        QFETCH(QSize, size);
        DetailStage s(size);
        s.harness.signIn();
        QVERIFY(s.openWithComments());
        CommentInputBar* bar = s.screen->commentBar();
        const int height = size.height();

        QVERIFY(s.driver.tap("commentEntry"));
        QVERIFY(KeyboardService::shared().isVisible());
        QVERIFY(bar->allHiddenView()->isVisible());
        s.harness.advance(slideMs);
        QCOMPARE(onScreen(s, bar).bottom() + 1, height - KeyboardService::height());
        QCOMPARE(s.screen->y(), -KeyboardService::height());

        QVERIFY(s.driver.tap("emojiButton"));
        s.harness.advance(slideMs);
        QVERIFY(bar->emojiKeyboard() && bar->emojiKeyboard()->isVisible());
        QCOMPARE(s.screen->y(), 0);
        QCOMPARE(onScreen(s, bar).bottom() + 1, height - EmojiKeyboardView::keyboardHeight);
        QCOMPARE(onScreen(s, bar->emojiKeyboard()).bottom() + 1, height);
        QVERIFY(bar->allHiddenView()->isVisible());
        TestHarness::grab(&s.window, QStringLiteral("detail-comment-emoji-%1x%2").arg(size.width()).arg(size.height()));

        // A send takes the keyboards away at once, whatever the server answers.
        bar->emojiKeyboard()->emojiButtonPressed(bar->emojiKeyboard()->keys().first());
        QVERIFY(s.driver.tap("sendBtn"));
        QVERIFY(!bar->emojiKeyboard());
        QVERIFY(!bar->emojiButton()->isChecked());
        s.harness.advance(slideMs);
        QCOMPARE(s.screen->y(), 0);
        QCOMPARE(onScreen(s, bar).bottom() + 1, height);
        QVERIFY(s.waitForCount("docomment", 1));
        QVERIFY(s.harness.waitFor([&]() { return bar->commentEntry()->text().isEmpty(); }));
        QVERIFY(!bar->allHiddenView()->isVisible());

        // A tap on the dim view ends it too.
        QVERIFY(s.driver.tap("commentEntry"));
        s.harness.advance(slideMs);
        QCOMPARE(s.screen->y(), -KeyboardService::height());
        QVERIFY(s.driver.tapAt(QPoint(size.width() / 2, 100)));
        s.harness.advance(slideMs);
        QVERIFY(!KeyboardService::shared().isVisible());
        QVERIFY(!bar->allHiddenView()->isVisible());
        QCOMPARE(s.screen->y(), 0);
    }

    // On an ordinary visit the send-gift hint bounces right under its button, and the comment
    // hint waits, unspent, while its header is below the fold.
    void theHintsShowWhereTheUserLooks()
    {
        DetailStage s(QSize(375, 667));
        UserDefaults::shared().setBool("daka", false);
        UserDefaults::shared().setBool("gift", false);
        UserDefaults::shared().setBool("comment", false);
        s.harness.signIn();
        QVERIFY(s.openWithComments());
        VideoDetailTableViewCell* cell = s.cell();
        QPushButton* sendGift = cell->toolButton(1002);
        QCOMPARE(sendGift->text(), QString("送礼物"));
        QVERIFY(cell->bubbleToolView());
        for (int step = 0; step < 6; ++step) {
            const QRect arrow = onScreen(s, cell->bubbleToolView()->triangleImageView());
            const QRect button = onScreen(s, sendGift);
            // The arrow's tip touches the button: inside it, or at most 10 points below it.
            QVERIFY2(arrow.top() >= button.top() && arrow.top() <= button.bottom() + 10,
                     qPrintable(QString("arrow at %1, button ends at %2").arg(arrow.top()).arg(button.bottom())));
            QVERIFY(arrow.right() >= button.left() && arrow.left() <= button.right());
            if (step == 1)
                TestHarness::grab(&s.window, "detail-hint-send-gift-unscrolled-375x667");
            s.harness.advance(HintBubbleView::bounceMs / 2);
            s.harness.settle();
        }

        QVERIFY(advanceUntil(s, [&]() { return !cell->bubbleToolView(); }));
        s.harness.advance(1000);
        s.harness.settle();
        QVERIFY(!s.screen->commentHint()->shownBubble());
        QVERIFY(!UserDefaults::shared().boolForKey("comment"));

        // The thumb scrolls down a little at a time: the hint comes with its header, as soon as
        // both are in view, not before.
        HintBubbleView* comment = nullptr;
        for (int stroke = 0; stroke < 40 && !comment; ++stroke) {
            QVERIFY2(!headerAndHintPlaceInTable(s), "the header came into view without its hint");
            QVERIFY(!UserDefaults::shared().boolForKey("comment"));
            fingerScroll(s, 30);
            comment = s.screen->commentHint()->shownBubble();
        }
        QVERIFY(comment);
        QVERIFY(headerAndHintPlaceInTable(s));
        QVERIFY(seenWhole(s, comment, "只看大咖评论?看这看这~"));
        QVERIFY(UserDefaults::shared().boolForKey("comment"));
        TestHarness::grab(&s.window, "detail-hint-comments-scrolled-375x667");

        // Away and back again: the hint went with its header and does not come a second time.
        const QPointer<HintBubbleView> first = comment;
        fingerScroll(s, -400);
        fingerScroll(s, 400);
        QVERIFY(wholeInTable(s, commentHeader(s)));
        HintBubbleView* again = s.screen->commentHint()->shownBubble();
        QVERIFY(!again || again == first);
        const auto bubbles = s.window.findChildren<HintBubbleView*>();
        QVERIFY(std::count_if(bubbles.begin(), bubbles.end(), [](auto* b) { return b->isVisible(); }) <= 1);
    }

    // On the small phone the tool bar starts below the fold: each info-row hint waits for its
    // button to be dragged into view, and only then shows and counts as shown.
    void theSmallPhoneHintsWaitForTheirButtons()
    {
        DetailStage s(QSize(320, 480));
        auto& defaults = UserDefaults::shared();
        for (const char* key : {"daka", "gift", "comment"})
            defaults.setBool(key, false);
        s.harness.signIn();
        QVERIFY(s.openWithComments());
        VideoDetailTableViewCell* cell = s.cell();
        QPushButton* sendGift = cell->toolButton(1002);
        QPushButton* gifts = cell->toolButton(1001);
        const auto nothingCounted = [&]() {
            return !defaults.boolForKey("daka") && !defaults.boolForKey("gift") && !defaults.boolForKey("comment");
        };
        QVERIFY(!wholeInTable(s, sendGift));
        QVERIFY(!advanceUntil(
            s, [&]() { return cell->bubbleToolView() || !nothingCounted(); }, 8000));
        QVERIFY(!s.screen->commentHint()->shownBubble());

        QVERIFY(wholeInTable(s, s.reveal(sendGift)));
        QVERIFY(seenWhole(s, cell->bubbleToolView(), "选个礼物送出去吧"));
        QCOMPARE(cell->bubbleButton(), sendGift);
        TestHarness::grab(&s.window, "detail-hint-send-gift-revealed-320x480");

        // Back to the top before the next hint is due: it waits for its button in turn.
        fingerScroll(s, -600);
        QVERIFY(!wholeInTable(s, gifts));
        QVERIFY(advanceUntil(s, [&]() { return defaults.boolForKey("daka"); }));
        QVERIFY(!advanceUntil(
            s, [&]() { return cell->bubbleToolView() || defaults.boolForKey("gift"); }, 8000));
        QVERIFY(wholeInTable(s, s.reveal(gifts)));
        QVERIFY(seenWhole(s, cell->bubbleToolView(), "看看有谁送礼物啦"));
        QVERIFY(defaults.boolForKey("gift"));
        QVERIFY(!defaults.boolForKey("comment"));
    }

    // Once per installation, the header points at the star comments, drawn whole over the row
    // above it; the info row's hints before it are drawn whole over their buttons.
    void theHintsShowWholeAndOnce_data() { screens_data(); }
    void theHintsShowWholeAndOnce()
    {
        QFETCH(QSize, size);
        DetailStage s(size);
        UserDefaults::shared().setBool("daka", false);
        UserDefaults::shared().setBool("gift", false);
        UserDefaults::shared().setBool("comment", false);
        s.harness.signIn();
        QVERIFY(s.openWithComments());
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        VideoDetailTableViewCell* cell = s.cell();
        // The info row is long: the thumb brings its tool bar to the top of the screen.
        fingerScroll(s, cell->height() - 200);

        QVERIFY(seenWhole(s, cell->bubbleToolView(), "选个礼物送出去吧"));
        QCOMPARE(cell->bubbleButton(), cell->toolButton(1002));
        QVERIFY(onScreen(s, cell->bubbleToolView()).top() > onScreen(s, cell->toolButton(1002)).top());
        TestHarness::grab(&s.window, "detail-hint-send-gift" + suffix);

        QVERIFY(advanceUntil(s, [&]() { return cell->bubbleButton() == cell->toolButton(1001); }));
        QVERIFY(seenWhole(s, cell->bubbleToolView(), "看看有谁送礼物啦"));
        QCOMPARE(cell->bubbleButton(), cell->toolButton(1001));
        TestHarness::grab(&s.window, "detail-hint-gifts" + suffix);

        QVERIFY(advanceUntil(s, [&]() { return s.screen->commentHint()->shownBubble(); }));
        QVERIFY(!cell->bubbleToolView());
        QPointer<HintBubbleView> comment = s.screen->commentHint()->shownBubble();
        QVERIFY(seenWhole(s, comment, "只看大咖评论?看这看这~"));
        QVERIFY(UserDefaults::shared().boolForKey("comment"));
        TestHarness::grab(&s.window, "detail-hint-comments" + suffix);
        // All through its bounce it points right at the header's button and leaves the tool
        // bar's buttons, "送礼物" among them, free.
        while (comment && comment->isVisible()) {
            const QRect bubble = onScreen(s, comment);
            const QRect pointer = onScreen(s, comment->triangleImageView());
            for (int tag : {1000, 1001, 1002})
                QVERIFY2(!bubble.intersects(onScreen(s, cell->toolButton(tag))),
                         qPrintable(cell->toolButton(tag)->text() + " lies under the comment hint"));
            const QRect button = onScreen(s, s.driver.find("commentBtn"));
            QVERIFY(pointer.right() >= bubble.right() - 1 && pointer.right() < button.left());
            QVERIFY(pointer.bottom() >= button.top() && pointer.top() <= button.bottom());
            s.harness.advance(HintBubbleView::bounceMs / 4);
            s.harness.settle();
        }

        // Never again.
        s.nav->popViewController(false);
        s.harness.settle();
        QVERIFY(s.open("30001"));
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->dataArray().size() == 20; }));
        s.harness.settle();
        QVERIFY(!s.cell()->bubbleToolView());
        QVERIFY(!s.screen->commentHint()->shownBubble());
    }
};

LUMEKO_TEST(DetailCommentBarTest)
#include "DetailCommentBarTest.moc"
