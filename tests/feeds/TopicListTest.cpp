/*
 * Checks the topic list: its card texts, paging, card size, and what a refused refresh does. The
 * TopicList helper opens the Discover tab, pushes the list directly and waits for its first page,
 * after which tests scroll, drag or tap and wait for the next reply. Each topic is a section of
 * its own with a single card at row 0, so section counts stand for topic counts. The test of large
 * counts does without the helper, because its server override has to be in place before the first
 * request.
 */
#include "feeds/TopicCell.h"
#include "feeds/TopicDetailViewController.h"
#include "feeds/TopicListViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/feeds/DiscoverTab.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QTest>

namespace {
struct TopicList {
    explicit TopicList(QSize screen = QSize(375, 667)) : d(screen)
    {
        // The list is pushed even when opening fails, so tests must check opened before trusting
        // anything on screen.
        opened = d.open();
        list = new TopicListViewController;
        d.navigation()->pushViewController(list, false);
        d.tab.finishTransitions();
        opened = opened && d.tab.harness.waitForReplies("getactivityinfo");
    }
    // Takes the topic's position as the section, scrolls it to the top and returns its card, or
    // null if the cell is of another class.
    TopicCell* card(int section) const
    {
        list->actiTableView()->scrollToRow(IndexPath(section, 0), TableView::ScrollPosition::Top, false);
        return qobject_cast<TopicCell*>(list->actiTableView()->cellForRow(IndexPath(section, 0)));
    }
    DiscoverTab d;
    TopicListViewController* list = nullptr;
    bool opened = false;
};
}

class TopicListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cardsShowCountsAndOpenTheirTopic()
    {
        TopicList t;
        QVERIFY(t.opened);
        QCOMPARE(t.d.infos("getactivityinfo"), (QList<QVariantMap>{{{"page_size", "20"}, {"page_index", "0"}}}));
        QCOMPARE(t.list->actiTableView()->numberOfSections(), 20);
        // The figures the topics' pages show: the videos each lists and the people who made them.
        QCOMPARE(t.card(0)->peopleAndWorksLabel()->text(), QString("人数: 4   作品: 25"));
        QCOMPARE(t.card(1)->peopleAndWorksLabel()->text(), QString("人数: 2   作品: 3"));
        QCOMPARE(t.card(2)->peopleAndWorksLabel()->text(), QString("人数: 2   作品: 2"));
        QCOMPARE(t.card(0)->titleLabel()->text(), QString("冬季晨跑"));

        // The distance is far beyond the content, so the list ends at its bottom and asks for the
        // next page. That page adds 3 topics to the first 20, giving 23.
        t.list->actiTableView()->scrollBy(100000);
        t.list->actiTableView()->scrollBy(100000);
        QVERIFY(t.d.tab.harness.waitForReplies("getactivityinfo", 2));
        QCOMPARE(t.list->actiTableView()->numberOfSections(), 23);
        t.list->actiTableView()->scrollBy(100000);
        t.list->actiTableView()->scrollBy(100000);
        QVERIFY(t.d.tab.harness.waitForReplies("getactivityinfo", 3));
        // The third request brings no further page: the index stays at 1, the second page counted
        // from zero, and the footer stops at NoMoreData.
        QCOMPARE(t.list->pageIndex(), 1);
        QCOMPARE(t.list->actiTableView()->refreshFooter()->state(), RefreshState::NoMoreData);

        TopicCell* first = t.card(0);
        t.d.tab.driver().tap(first, QPoint(100, 50));
        t.d.tab.finishTransitions();
        auto* topic = qobject_cast<TopicDetailViewController*>(t.d.top());
        QVERIFY(topic);
        QCOMPARE(topic->topicId(), QString("7"));
    }

    void largeCountsShowInTenThousands()
    {
        DiscoverTab d;
        QVERIFY(d.open());
        const auto topic = [](const char* id, const char* players, const char* works) {
            return QVariantMap{{"activity_id", id},
                               {"activity_name", "冬季晨跑"},
                               {"player_count", players},
                               {"video_count", works}};
        };
        // Installed before the list is pushed, so that its very first request gets these two
        // topics.
        d.tab.server().overrideCommand("getactivityinfo", [&](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{
                {"page_result", QVariantList{topic("7", "150000", "123456"), topic("8", "100000", "99999")}}});
        });
        auto* list = new TopicListViewController;
        d.navigation()->pushViewController(list, false);
        d.tab.finishTransitions();
        QVERIFY(d.tab.harness.waitForReplies("getactivityinfo"));
        const auto card = [&](int section) {
            return qobject_cast<TopicCell*>(list->actiTableView()->cellForRow(IndexPath(section, 0)));
        };
        // Above 100000 the count is divided by 10000 and shown with one decimal: 123456 gives 12.3
        // and 150000 gives 15.0, keeping the zero. Exactly 100000 is still written out in full, as
        // the second card shows.
        QCOMPARE(card(0)->peopleAndWorksLabel()->text(), QString("人数: 15.0万   作品: 12.3万"));
        QCOMPARE(card(1)->peopleAndWorksLabel()->text(), QString("人数: 100000   作品: 99999"));
    }

    // QtTest pairs this with the slot of the same name without "_data" and runs that slot once per
    // row.
    void cardHeightsFollowTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<qreal>("height");
        QTest::newRow("375x667") << QSize(375, 667) << 185.0;
        // Height follows the screen's height, not its width: 185 × 736 / 667 is 204.1379, whereas
        // 185 × 414 / 375 would be 204.24.
        QTest::newRow("414x736") << QSize(414, 736) << 204.13793103448276;
    }
    void cardHeightsFollowTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(qreal, height);
        TopicList t(screen);
        QVERIFY(t.opened);
        // cardHeight() takes no size, so it is asked after the helper has set up the screen. The
        // laid-out row must agree with it.
        QCOMPARE(TopicListViewController::cardHeight(), height);
        QCOMPARE(t.list->actiTableView()->rectForRow(IndexPath(1, 0)).height(), height);
    }

    void aRefusedFirstPageEmptiesTheList()
    {
        TopicList t;
        QVERIFY(t.opened);
        t.d.tab.server().overrideCommand("getactivityinfo",
                                         [](const QVariantMap&) { return CommandReply::fail("维护中"); });
        // Back to the very top first, so that the downward drag pulls past the edge and triggers a
        // refresh instead of just scrolling.
        t.list->actiTableView()->scrollBy(-100000);
        const QPoint top = t.list->actiTableView()->mapTo(t.d.tab.window(), QPoint(100, 20));
        t.d.tab.driver().drag(top, top + QPoint(0, 200));
        // Moves time on by the length of the spring, letting the pulled list settle before the
        // reply is awaited.
        t.d.tab.harness.advance(ScrollView::springMs);
        QVERIFY(t.d.tab.harness.waitForReplies("getactivityinfo", 2));
        QVERIFY(t.d.tab.alertTexts().contains("维护中"));
        // The topics loaded earlier must not stay on show after the refusal.
        QCOMPARE(t.list->actiTableView()->numberOfSections(), 0);
    }
};

LUMEKO_TEST(TopicListTest)
#include "TopicListTest.moc"
