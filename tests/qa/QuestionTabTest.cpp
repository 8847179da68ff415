/*
 * Drives the question tab through taps, swipes and pulls and checks what its three lists ask the
 * server for, hold and show. The tests open the tab on a QaStage and first wait for
 * topquestionrecommend, which loads with the tab; topquestionnew and topquestionvip are asked for
 * when their page is first reached. Time moves on through harness.advance, so an animation has to
 * be stepped past before the request it leads to can be awaited. The number given to
 * waitForReplies is a running total within the test, the first load included.
 */
#include "core/shell/PagingScrollView.h"
#include "core/ui/RowHeights.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qa/QuestionListPage.h"
#include "qa/QuestionTabTitleBarView.h"
#include "qa/QuestionTabViewController.h"
#include "qa/StarRankingViewController.h"
#include "shared/QuestionTableViewCell.h"
#include "tests/qa/QaStage.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QPushButton>
#include <QTest>

namespace {
// A finger swipe across the middle of the page in view, over whatever list row lies there:
// Qt::Key_Right turns to the page on the right (the finger moves left), Qt::Key_Left back.
void swipe(QaStage& stage, QuestionTabViewController* tab, Qt::Key direction)
{
    // The drag covers half the page, a quarter on each side of its centre. With a width of 320,
    // half is 80 to the right for Qt::Key_Right, so the finger goes from 80 right of the centre to
    // 80 left of it; for Qt::Key_Left the sign flips and the path is reversed.
    QWidget* area = tab->myCollectionView();
    const QPoint centre = area->mapTo(area->window(), area->rect().center());
    const QPoint half(area->width() / 4 * (direction == Qt::Key_Right ? 1 : -1), 0);
    stage.driver.drag(centre + half, centre - half);
    // Both the page's settling and the title bar's animation have to be over before a caller reads
    // the page number or the selected title. The header's spring is not included, so a swipe that
    // makes a first visit needs a further springMs before the list's request can be awaited.
    stage.harness.advance(PagingScrollView::settleMs + QuestionTabTitleBarView::swipeMs);
}

void tapTitle(QaStage& stage, QuestionTabViewController* tab, int page)
{
    // A failed QVERIFY returns from this helper alone; the calling test runs on to its own checks.
    // Titles count from 0: 1 is the new list and 2 the ranking.
    QVERIFY(stage.driver.tap(tab->navView()->titleButton(page)));
    // The page turns, and a first visit starts the list's header, which asks once it is out.
    stage.harness.advance(QuestionTabViewController::pageTurnMs + ScrollView::springMs);
}
}

// QTest calls the private slots in the order they are declared. Each slot owns its stage and so
// its request counts, but AlertCenter and NotificationCenter are shared by the whole process.
class QuestionTabTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Leaves the new list and comes back to it, so a reload on return would raise its request
    // count from 1 to 2.
    void theFeaturedListLoadsOnceWithTheTabAndTheOthersOnTheirFirstVisit()
    {
        QaStage stage{QString()};
        auto* tab = stage.openTab();
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend"));
        // Settling before the count gives a surplus request time to arrive; straight after the
        // first reply a count of 1 would prove little.
        stage.harness.settle();
        QCOMPARE(stage.harness.server().count("topquestionrecommend"), 1);
        const auto request = stage.harness.server().last("topquestionrecommend");
        // Numbers travel as strings and pages count from 0, so the first request is for page "0"
        // with a size of "20".
        QCOMPARE(request->envelope.value("info").toMap(), (QVariantMap{{"page_size", "20"}, {"page_index", "0"}}));
        // The key has to be absent, not just blank. The opposite case, where the token is sent, is
        // in aFirstVisitBySwipeLoadsTheNewListToo.
        QVERIFY(!request->envelope.value("base").toMap().contains("lumeko_token"));
        QCOMPARE(tab->careChose()->items().size(), 20);
        // Zero for both shows that pages out of view do not ask ahead.
        QCOMPARE(stage.harness.server().count("topquestionnew"), 0);
        QCOMPARE(stage.harness.server().count("topquestionvip"), 0);
        stage.harness.advance(ScrollView::springMs);
        TestHarness::grab(&stage.window, "qa-featured");

        // 新vu by a tap; away and back again by swipes: one load.
        tapTitle(stage, tab, 1);
        QVERIFY(stage.harness.waitForReplies("topquestionnew"));
        // freshPageNum counts from 1 while titleButton and selectedPage count from 0: title 1
        // gives page number 2 and a content offset of one screen width.
        QCOMPARE(tab->freshPageNum(), 2);
        QCOMPARE(tab->myCollectionView()->contentOffset(), DeviceProfile::screenSize().width());
        swipe(stage, tab, Qt::Key_Left);
        QCOMPARE(tab->freshPageNum(), 1);
        QCOMPARE(tab->navView()->selectedPage(), 0);
        swipe(stage, tab, Qt::Key_Right);
        stage.harness.settle();
        QCOMPARE(stage.harness.server().count("topquestionnew"), 1);
        QCOMPARE(tab->newQuestions()->items().size(), 20);
        stage.harness.advance(ScrollView::springMs);
        TestHarness::grab(&stage.window, "qa-new");

        // 人物榜 by a swipe.
        swipe(stage, tab, Qt::Key_Right);
        stage.harness.advance(ScrollView::springMs);
        QVERIFY(stage.harness.waitForReplies("topquestionvip"));
        QCOMPARE(tab->freshPageNum(), 3);
        QCOMPARE(tab->perSonBan()->stars().size(), 20);
        stage.harness.advance(ScrollView::springMs);
        TestHarness::grab(&stage.window, "qa-ranking");
    }

    // A tapped question row turns the touched grey as the detail opens over it.
    void aTappedRowShowsTheTouchedGrey()
    {
        QaStage stage{QString()};
        auto* tab = stage.openTab();
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend"));
        stage.harness.settle();
        // Lets the header's spring finish, so that the row's place measured below still holds when
        // the pixels are read.
        stage.harness.advance(ScrollView::springMs);
        TableView* table = tab->careChose()->table();
        TableViewCell* row = table->cellForRow(IndexPath::forRow(0));
        QVERIFY(row);
        // The row's top left corner shows its background, whatever the row holds; the detail
        // slides in from the right.
        const QPoint corner = row->mapTo(&stage.window, QPoint(3, 2));
        // Each call grabs the window afresh, so one point can be compared before and during a
        // touch. It reads what is painted there, including anything that lies over the row.
        auto colourAt = [&stage](QPoint at) { return stage.window.grab().toImage().pixelColor(at); };
        QCOMPARE(colourAt(corner), QColor(Qt::white));
        // Grey while the finger is on the row's text, and the detail opens as it lifts.
        QWidget* text = row->findChild<QWidget*>("questionLabel");
        QVERIFY(text);
        // The press lands on the label, not on the corner that is sampled: the whole row has to
        // turn grey even though a child widget is under the finger.
        stage.driver.press(text->mapTo(&stage.window, text->rect().center()));
        QCOMPARE(colourAt(corner), QColor(0xf8, 0xf8, 0xf8));
        stage.driver.release();
        stage.finishTransitions();
        QCOMPARE(stage.nav->topViewController()->metaObject()->className(), "QuestionDetailViewController");
        // A pull that starts on a row moves the list, and the row is no longer touched.
        stage.nav->popViewController(false);
        stage.finishTransitions();
        // Waits out whatever the detail and the way back set off, so that no late reply moves the
        // rows between the measuring and the press.
        QVERIFY(stage.harness.waitUntilQuiet());
        stage.harness.settle();
        // The list may have laid its rows out again on the way back: the row as it is now.
        row = table->cellForRow(IndexPath::forRow(0));
        QVERIFY(row);
        text = row->findChild<QWidget*>("questionLabel");
        const QPoint before = row->mapTo(&stage.window, QPoint(3, 2));
        const QPoint middle = text->mapTo(&stage.window, text->rect().center());
        stage.driver.press(middle);
        // The finger stays down after moving 40 further down, so the list has followed it and the
        // row must be sampled at its new place, not at the old one. White there means that the
        // scroll has taken the touch away from the row.
        stage.driver.moveTo(middle + QPoint(0, 40), 4);
        QVERIFY(row->mapTo(&stage.window, QPoint(3, 2)).y() > before.y());
        QCOMPARE(colourAt(row->mapTo(&stage.window, QPoint(3, 2))), QColor(Qt::white));
        stage.driver.release();
    }

    void theThreePagesFitTheSmallScreen()
    {
        QaStage stage(QStringLiteral("13800138000"), QSize(320, 480));
        auto* tab = stage.openTab();
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend"));
        stage.harness.settle();
        // The list has to fill the width and leave exactly 113 of the height, 480 - 113 = 367, so
        // anything that grows or shrinks around it fails here.
        QCOMPARE(tab->careChose()->table()->width(), 320);
        QCOMPARE(tab->careChose()->table()->height(), 480 - 113);
        // The picture is taken a springMs later, when the header is back in place and the rows lie
        // still.
        stage.harness.advance(ScrollView::springMs);
        TestHarness::grab(&stage.window, "qa-featured-320x480");
        tapTitle(stage, tab, 1);
        QVERIFY(stage.harness.waitForReplies("topquestionnew"));
        stage.harness.settle();
        // Page 1 begins one page width in, 1 x 320, which shows that paging follows the width of
        // the small screen.
        QCOMPARE(tab->myCollectionView()->contentOffset(), 320);
        stage.harness.advance(ScrollView::springMs);
        TestHarness::grab(&stage.window, "qa-new-320x480");
        tapTitle(stage, tab, 2);
        QVERIFY(stage.harness.waitForReplies("topquestionvip"));
        stage.harness.settle();
        stage.harness.advance(ScrollView::springMs);
        TestHarness::grab(&stage.window, "qa-ranking-320x480");
    }

    // Covers the other way in: the first load has to hang on the page coming into view, not on the
    // tap of its title.
    void aFirstVisitBySwipeLoadsTheNewListToo()
    {
        QaStage stage;
        auto* tab = stage.openTab();
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend"));
        swipe(stage, tab, Qt::Key_Right);
        stage.harness.advance(ScrollView::springMs);
        QVERIFY(stage.harness.waitForReplies("topquestionnew"));
        QCOMPARE(stage.lastInfo("topquestionnew").value("page_index"), QVariant("0"));
        // Signed in, the token goes along.
        QVERIFY(stage.harness.server().last("topquestionnew")->envelope.value("base").toMap().contains("lumeko_token"));
    }

    // Brings the new list to two pages first, so that a reload can be told from an added page: 40
    // items have to fall back to 20.
    void aReTapOfTheTabReloadsOnlyThePageInView()
    {
        QaStage stage;
        auto* tab = stage.openTab();
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend"));
        tapTitle(stage, tab, 1);
        QVERIFY(stage.harness.waitForReplies("topquestionnew"));
        stage.pullUp(tab->newQuestions()->table());
        QVERIFY(stage.harness.waitForReplies("topquestionnew", 2));
        QCOMPARE(tab->newQuestions()->items().size(), 40);

        // The notification is matched by its text, so this string has to equal the one the tab
        // listens for, letter by letter. The reload runs through the header, hence the springMs
        // before the wait.
        NotificationCenter::shared().post("RefreshDiviceQusetionList");
        stage.harness.advance(ScrollView::springMs);
        QVERIFY(stage.harness.waitForReplies("topquestionnew", 3));
        stage.harness.settle();
        // The third request is for page 0 again, not for page 2. The two counts at the end show
        // that the featured list was not asked a second time and the unvisited ranking not at all.
        QCOMPARE(stage.pagesAsked("topquestionnew"), (QStringList{"0", "1", "0"}));
        QCOMPARE(tab->newQuestions()->items().size(), 20);
        QCOMPARE(stage.harness.server().count("topquestionrecommend"), 1);
        QCOMPARE(stage.harness.server().count("topquestionvip"), 0);
    }

    // The 45 questions come in pages of 20, 20, 5 and 0. The short third page does not end the
    // list yet; the empty fourth one does.
    void anEmptyLaterPageStepsBackAndTheListIsComplete()
    {
        QaStage stage;
        auto* tab = stage.openTab();
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend"));
        QuestionListPage* list = tab->careChose();
        // The load at opening was the first reply, so the three pulls wait for totals of 2, 3 and
        // 4.
        for (int asked = 2; asked <= 4; ++asked) {
            stage.pullUp(list->table());
            QVERIFY(stage.harness.waitForReplies("topquestionrecommend", asked));
        }
        QCOMPARE(stage.pagesAsked("topquestionrecommend"), (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(list->items().size(), 45);
        // Page 3 was asked for but brought nothing, so the index goes back to 2, the last page
        // that holds rows.
        QCOMPARE(list->pageIndex(), 2);
        QCOMPARE(list->table()->refreshFooter()->state(), RefreshState::NoMoreData);

        // A pull-down starts over and makes the list open-ended again.
        stage.pullDown(list->table());
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend", 5));
        // The 45 rows are replaced by page 0, not added to, and the footer has to leave NoMoreData
        // so that later pages can be pulled up again.
        QCOMPARE(list->items().size(), 20);
        QCOMPARE(list->table()->refreshFooter()->state(), RefreshState::Idle);
        QVERIFY(!list->table()->refreshHeader()->isRefreshing());
    }

    // A pulled-up page goes under the rows already shown: the list stays where the finger left
    // it, each row is as high as its own question and shows it.
    void aPulledUpPageGoesUnderTheRowsInView()
    {
        QaStage stage;
        auto* tab = stage.openTab();
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend"));
        QuestionListPage* list = tab->careChose();
        TableView* table = list->table();
        stage.pullUp(table);
        // Remembers the top visible row and its place before the wait for the second reply. The
        // same rect afterwards means that the list has neither scrolled nor changed the heights
        // above that row.
        const IndexPath inView = table->indexPathsForVisibleRows().constFirst();
        const QRectF seen = table->rectForRowInParent(inView);
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend", 2));
        stage.harness.settle();
        QCOMPARE(list->items().size(), 40);
        QCOMPARE(table->numberOfRows(0), 40);
        QCOMPARE(table->rectForRowInParent(inView), seen);

        const qreal screenWidth = DeviceProfile::screenSize().width();
        for (int row = 0; row < 40; ++row) {
            const QString& text = list->items().at(row)->question_text.text();
            // The expected height comes from each question's own text at the screen's width, plus
            // questionRowBase and 1. All 40 rows are compared, so a height carried over from
            // another row would show.
            QCOMPARE(table->rectForRow(IndexPath::forRow(row)).height(),
                     RowHeights::questionTextHeight(text, screenWidth, false) + RowHeights::questionRowBase + 1);
        }
        // Moves on by one table height to bring rows of the second page into view. The check for
        // row 20 or later makes sure that the loop below looks at new rows and not just at old
        // ones.
        table->scrollBy(table->height());
        const QList<IndexPath> shown = table->indexPathsForVisibleRows();
        QVERIFY(shown.constLast().row >= 20);
        for (const IndexPath& path : shown)
            QCOMPARE(static_cast<QuestionTableViewCell*>(table->cellForRow(path))->questionLabel()->text(),
                     list->items().at(path.row)->question_text.text());
    }

    // A refused pull-down must cost nothing: the rows already loaded stay until a good reply
    // replaces them.
    void aRefusedPageShowsTheServersTextAndKeepsTheRows()
    {
        QaStage stage;
        auto* tab = stage.openTab();
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend"));
        QuestionListPage* list = tab->careChose();
        // Set after the first load, so page 0 arrives once and the pull-down is what gets refused.
        // The lambda ignores its argument and fails whichever page is asked for.
        stage.harness.server().overrideCommand("topquestionrecommend",
                                               [](const QVariantMap&) { return CommandReply::fail("榜单维护中"); });
        stage.pullDown(list->table());
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend", 2));
        stage.harness.settle();
        QCOMPARE(stage.alertTexts(), QStringList{"榜单维护中"});
        // AlertCenter outlives this test, so the alert is closed here and not left for the next
        // one to find.
        AlertCenter::shared().pressTitle("确定");
        QCOMPARE(list->items().size(), 20);
        QCOMPARE(list->table()->numberOfRows(0), 20);
        // A failure has to end the refreshing state just as a good reply does.
        QVERIFY(!list->table()->refreshHeader()->isRefreshing());
    }

    // A refusal must not move the page index on: the next pull asks for page 1 again, not for page
    // 2.
    void theRankingAsksAgainForAPageThatWasRefused()
    {
        QaStage stage;
        auto* tab = stage.openTab();
        QVERIFY(stage.harness.waitForReplies("topquestionrecommend"));
        tapTitle(stage, tab, 2);
        QVERIFY(stage.harness.waitForReplies("topquestionvip"));
        StarRankingViewController* ranking = tab->perSonBan();
        stage.harness.server().overrideCommand("topquestionvip",
                                               [](const QVariantMap&) { return CommandReply::fail("稍后再试"); });
        stage.pullUp(ranking->table());
        QVERIFY(stage.harness.waitForReplies("topquestionvip", 2));
        stage.harness.settle();
        QCOMPARE(stage.alertTexts(), QStringList{"稍后再试"});
        AlertCenter::shared().pressTitle("确定");
        // The override stands until it is cleared, so without this the second pull would be
        // refused like the first.
        stage.harness.server().clearOverrides();
        stage.pullUp(ranking->table());
        QVERIFY(stage.harness.waitForReplies("topquestionvip", 3));
        QCOMPARE(stage.pagesAsked("topquestionvip"), (QStringList{"0", "1", "1"}));
        // Every star, those yet to answer too.
        QCOMPARE(ranking->stars().size(), 29);
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc output has to be included after it; without
// that include its meta-object code would be missing at link time.
LUMEKO_TEST(QuestionTabTest)

#include "QuestionTabTest.moc"
