/*
 * Drives the fourth tab of a signed-in shell against a test server and checks what it draws: count
 * badges, reused rows, arrows, header layout, the pages its rows open and the return to the login.
 * MineTab sets the server's answer, unread counts and drafts before the shell exists, so the first
 * load already has them. Each case first waits for the getuserinfo reply of that load. Replies are
 * counted from the start of the case, so a reload is awaited as number two or higher.
 */
#include "core/accounts/LoginViewController.h"
#include "core/session/Session.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/TabBarCustomBadge.h"
#include "core/ui/Look.h"
#include "people/MineCentreHeaderView.h"
#include "people/MineCentreTableViewCell.h"
#include "people/MineCentreViewController.h"
#include "people/PersonHomePageHeaderView.h"
#include "people/PersonHomePageViewController.h"
#include "people/SegmentControllerView.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/people/MineTab.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QTest>
#include <algorithm>

// Qt Test keeps data columns as QVariants, so the map type is declared before addColumn and QFETCH
// use it.
Q_DECLARE_METATYPE(UnreadCounts)

class MineCentreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first three columns feed MineTab; the other five are the texts expected on screen, where
    // an empty text means that the badge is hidden.
    void badgesCountWhatIsNew_data()
    {
        QTest::addColumn<QString>("droit");
        QTest::addColumn<UnreadCounts>("unread");
        QTest::addColumn<int>("drafts");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("vu");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("draftRow");
        QTest::addColumn<QString>("giftDot");
        // The tab adds comments and gifts, 3 + 1 = 4. The messages row leaves the gift out and
        // shows 3, and the gift shows on the header's dot.
        QTest::newRow("3 comments, 1 gift")
            << "0" << UnreadCounts{{"pmsgreceivecomment", 3}, {"pmsgreceivegift", 1}} << 0 << "4"
            << ""
            << "3"
            << ""
            << "1";
        // Drafts give their own row a number, but the tab gets a dot without one.
        QTest::newRow("2 drafts only") << "0" << UnreadCounts{} << 2 << "dot"
                                       << ""
                                       << ""
                                       << "2"
                                       << "";
        QTest::newRow("120 unread") << "0" << UnreadCounts{{"pmsgreceivecomment", 120}} << 0 << "..."
                                    << ""
                                    << "..."
                                    << ""
                                    << "";
        // With the answer right, the 2 questions and the 1 pmsgvipanswervip count, 2 + 1 = 3. The
        // 5 of pmsgvipansweruser stay out of both the row and the tab.
        QTest::newRow("star, questions and answers")
            << "1" << UnreadCounts{{"pmsgvipreceivequestion", 2}, {"pmsgvipanswervip", 1}, {"pmsgvipansweruser", 5}}
            << 0 << "3"
            << "3"
            << ""
            << ""
            << "";
        // Without the right the choice turns round: the 2 questions are left out and the 1
        // pmsgvipansweruser counts, so row and tab show 1.
        QTest::newRow("not askable, answered")
            << "0" << UnreadCounts{{"pmsgvipreceivequestion", 2}, {"pmsgvipansweruser", 1}} << 0 << "1"
            << "1"
            << ""
            << ""
            << "";
    }
    void badgesCountWhatIsNew()
    {
        QFETCH(QString, droit);
        QFETCH(UnreadCounts, unread);
        QFETCH(int, drafts);
        MineTab t(droit, unread, drafts);
        QVERIFY(t.harness.waitForReplies("getuserinfo"));
        // The header and row lookups below use mine() without a null check, so a missing screen
        // must end the case here.
        QVERIFY(t.mine());
        // QTEST fetches the expected column by its name, so those five need no QFETCH. The row
        // reads may scroll the list, and they go from the top row down.
        QTEST(t.tabBadge(), "tab");
        QTEST(t.rowBadge(1, 0), "vu");
        QTEST(t.rowBadge(1, 1), "messages");
        QTEST(t.rowBadge(1, 2), "draftRow");
        QLabel* dot = t.mine()->header()->countGifLabel();
        QTEST(dot->isVisibleTo(t.mine()->header()) ? dot->text() : QString(), "giftDot");
    }

    // The rows are redrawn with each count, their cells handed round: a count shows on red
    // wherever it counts news, and the drafts row's in grey, however often that happens.
    void aReusedRowShowsOnlyItsOwnStyle()
    {
        // Gives all three rows a count to draw: 1 answer in row 0, 3 comments in row 1 and 2
        // drafts in row 2.
        MineTab t(QStringLiteral("0"), UnreadCounts{{"pmsgreceivecomment", 3}, {"pmsgvipansweruser", 1}}, 2);
        QVERIFY(t.harness.waitForReplies("getuserinfo"));
        // Reply 1 belonged to the first load, so the three posts are matched with replies 2, 3 and
        // 4. Waiting for the exact number keeps a check from running on the drawing before the
        // post.
        for (int recount = 2; recount <= 4; ++recount) {
            NotificationCenter::shared().post("PUSHNOTIFICATion");
            QVERIFY(t.harness.waitForReplies("getuserinfo", recount));
            t.harness.settle();
            for (int row = 0; row < 3; ++row) {
                // On the small phone the lower rows lie below the window.
                auto* cell = qobject_cast<MineCentreTableViewCell*>(t.mine()->table()->cellForRow(IndexPath(1, row)));
                // Row 0 gets no such allowance: if it has no cell, the check below fails.
                if (!cell && row > 0)
                    continue;
                QVERIFY(cell);
                QLabel* count = cell->mineCountLabel();
                QVERIFY(count->isVisibleTo(cell));
                const QImage drawn = count->grab().toImage();
                // A pixel near the left end at half height samples the badge's fill rather than
                // its digits.
                const QColor edge = drawn.pixelColor(4, drawn.height() / 2);
                // Both sides are booleans: rows 0 and 1 must be coral, and row 2 must be anything
                // but coral.
                QCOMPARE(edge == Look::coral, row != 2);
                QCOMPARE(count->palette().color(QPalette::WindowText), row == 2 ? Look::slate : QColor(Qt::white));
            }
        }
    }

    void everyRowEndsInTheArrowRightOfItsBadge()
    {
        MineTab t(QStringLiteral("0"), UnreadCounts{{"pmsgreceivecomment", 3}});
        QVERIFY(t.harness.waitForReplies("getuserinfo"));
        const QList<TableViewCell*> cells = t.mine()->table()->visibleCells();
        // Without this, an empty list would pass, because the loop would check nothing.
        QVERIFY(!cells.isEmpty());
        for (TableViewCell* cell : cells) {
            auto* row = qobject_cast<MineCentreTableViewCell*>(cell);
            QVERIFY(row);
            const QLabel* arrow = row->enterImgView();
            QVERIFY(arrow->isVisibleTo(row) && !arrow->pixmap().isNull());
            // QRect::right() is x + width - 1, so the added 1 gives the true edge: the arrow must
            // end 15 short of the row's right side.
            QCOMPARE(arrow->geometry().right() + 1, row->width() - 15);
            // One pixel of slack covers the rounding of centres when heights are odd or even.
            QVERIFY(qAbs(arrow->geometry().center().y() - row->rect().center().y()) <= 1);
            if (row->mineCountLabel()->isVisibleTo(row))
                QVERIFY(row->mineCountLabel()->geometry().right() < arrow->x());
        }
    }

    // A star's header: name, the Q&A badge and the region each on a line of their own.
    void aStarsBadgeLiesBetweenNameAndRegion()
    {
        MineTab t(QStringLiteral("1"));
        QVERIFY(t.harness.waitForReplies("getuserinfo"));
        // MineTab's own answer carries no name or region. This one replaces it after the first
        // load, so the header shows it only once the tab asks again.
        t.harness.server().overrideCommand("getuserinfo", [](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{{"user_id", "10001"},
                                                {"user_type", "1"},
                                                {"answer_droit", "1"},
                                                {"user_name", "跑步的小李"},
                                                {"user_area", "上海 浦东新区"}});
        });
        // Away to the home tab and back, by taps on the tab bar.
        QList<TabBarButton*> buttons = t.tabs->tabBar()->findChildren<TabBarButton*>();
        // findChildren returns the buttons in object tree order, which need not be their order on
        // screen. Sorted by x, first and last are the leftmost and rightmost tabs.
        std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        QVERIFY(buttons.size() >= 4);
        QVERIFY(t.driver.tap(buttons.first()));
        t.harness.settle();
        QVERIFY(t.driver.tap(buttons.last()));
        QVERIFY(t.harness.waitForReplies("getuserinfo", 2));
        t.harness.settle();
        MineCentreHeaderView* header = t.mine()->header();
        auto* name = header->findChild<QLabel*>("headerNameLabel");
        auto* badge = header->findChild<QLabel*>("questionApproveImgView");
        auto* region = header->findChild<QLabel*>("cityLabel");
        QVERIFY(name && badge && region);
        QVERIFY(badge->isVisibleTo(header) && region->isVisibleTo(header));
        QCOMPARE(region->text(), QString("上海 浦东新区"));
        // The comparisons are strict, so the labels may not share even one pixel row.
        QVERIFY(name->geometry().bottom() < badge->geometry().top());
        QVERIFY(badge->geometry().bottom() < region->geometry().top());
        TestHarness::grab(&t.window, "mine-star-header");
    }

    // MineTab's default answer has no name, no region and answer right "0", so this is the height
    // before such content adds to it.
    void aBareHeaderIs153High()
    {
        MineTab t;
        QVERIFY(t.harness.waitForReplies("getuserinfo"));
        QCOMPARE(t.mine()->header()->height(), 153);
    }

    // Both rows open the same page class; homeType tells them apart, and the segment to be
    // selected sits one higher: 1 goes with item 2, and 2 with item 3.
    void theRowsOpenFansOrFollows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("homeType");
        QTest::addColumn<int>("item");
        QTest::newRow("粉丝") << 0 << 1 << 2;
        QTest::newRow("关注") << 1 << 2 << 3;
    }
    void theRowsOpenFansOrFollows()
    {
        QFETCH(int, row);
        QFETCH(int, homeType);
        QFETCH(int, item);
        MineTab t;
        QVERIFY(t.harness.waitForReplies("getuserinfo"));
        TableViewCell* cell = t.mine()->table()->cellForRow(IndexPath(0, row));
        // The tap lands 30 from the left edge at half height, well away from the arrow at the
        // right end.
        QVERIFY(t.driver.tap(cell, QPoint(30, cell->height() / 2)));
        t.harness.advance(NavigationController::transitionMs);
        auto* nav = qobject_cast<NavigationController*>(t.tabs->viewControllers().at(3));
        nav->finishTransition();
        auto* page = qobject_cast<PersonHomePageViewController*>(nav->topViewController());
        QVERIFY(page);
        QCOMPARE(page->homeType(), homeType);
        // The opened page asks with the same command as the tab did, so its reply is the second,
        // and the last request must name the signed-in user.
        QVERIFY(t.harness.waitForReplies("getuserinfo", 2));
        QCOMPARE(t.harness.server().last("getuserinfo")->envelope.value("info").toMap().value("user_id").toString(),
                 QString("10001"));
        QVERIFY(page->header()->segmentView()->items().at(item).selected);
    }

    // The case starts on tab 3, so index 0 proves that the logout itself switched tabs. The login
    // is the root of a navigation controller presented over the window, not a page pushed in a
    // tab.
    void logoutLandsOnTheFirstTabUnderTheLogin()
    {
        MineTab t;
        QVERIFY(t.harness.waitForReplies("getuserinfo"));
        NotificationCenter::shared().post("loginOutTomine");
        t.harness.advance(Window::presentMs);
        t.harness.settle();
        QCOMPARE(t.tabs->selectedIndex(), 0);
        auto* nav = qobject_cast<NavigationController*>(t.window.presentedViewController());
        QVERIFY(nav && qobject_cast<LoginViewController*>(nav->rootViewController()));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included below it.
LUMEKO_TEST(MineCentreTest)
#include "MineCentreTest.moc"
