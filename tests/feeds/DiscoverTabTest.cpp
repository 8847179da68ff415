/*
 * Checks how the discover tab pages its rankings, follows people, takes a follow reported by
 * notification, copes with refused, failed and malformed replies, and opens the search and person
 * pages. Each test builds its own DiscoverTab and puts in the replies its first page needs before
 * open(). It then acts through the helper and compares the requests the server received with the
 * screen's records and what the cells show. Reply numbers include the load done by open(), so the
 * first pull up waits for topvip number 2.
 */
#include "core/ui/LoadingButton.h"
#include "feeds/DiscoverHotTableViewCell.h"
#include "feeds/DiscoverStarTableViewCell.h"
#include "feeds/DiscoverViewController.h"
#include "feeds/SearchViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/feeds/DiscoverTab.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace {
// Ids start at 10101, so user(1) is "10102", the id the follow test expects to be sent.
QVariantMap user(int i, const QString& state = QStringLiteral("false"))
{
    return {{"user_id", QString::number(10101 + i)},
            {"user_name", QString("用户%1").arg(i)},
            {"attention_state", state},
            {"fans_count", "12"}};
}

// The handler answers with the same rows whatever page is asked for. It holds its own copy of the
// list because it runs after this function has returned.
DevServer::Handler rows(const QVariantList& users)
{
    return [users](const QVariantMap&) { return CommandReply::ok(QVariantMap{{"page_result", users}}); };
}

QString numberText(DiscoverTab& d, int row)
{
    return d.row(row)->findChild<QLabel*>("numLabel")->text();
}

// Serves both rankings. The cell is looked up anew on each call, so a check made after a reply
// reads the row as it is then.
RankingTableViewCell* ranking(DiscoverTab& d, int row)
{
    return qobject_cast<RankingTableViewCell*>(d.row(row));
}

QStringList events()
{
    QStringList names;
    for (const QJsonObject& entry : Analytics::entries())
        names.append(entry.value("name").toString());
    return names;
}
}

class DiscoverTabTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theRankingsPageAndKeepTheirOwnIndexes()
    {
        DiscoverTab d;
        QVERIFY(d.open());
        // Once when the screen loads and once as it appears.
        QCOMPARE(d.tab.server().count("getfind"), 2);
        // Pages count from 0, and both numbers travel as text.
        QCOMPARE(d.infos("topvip"), (QList<QVariantMap>{{{"page_size", "20"}, {"page_index", "0"}}}));
        QCOMPARE(d.table()->numberOfRows(0), 20);
        QCOMPARE(numberText(d, 0), QString("01"));
        QCOMPARE(numberText(d, 19), QString("20"));
        QVERIFY(qobject_cast<DiscoverStarTableViewCell*>(d.row(0)));

        // The second page is a short one: 20 + 9 = 29 rows.
        QVERIFY(d.pullUp("topvip", 2));
        QCOMPARE(d.pagesAsked("topvip"), (QStringList{"0", "1"}));
        QCOMPARE(d.table()->numberOfRows(0), 29);
        // A short page does not stop the next pull from asking. The index stays at 1 after the
        // third reply, and the footer then reports the end.
        QVERIFY(d.pullUp("topvip", 3));
        QCOMPARE(d.screen()->pageIndex(DiscoverViewController::Stars), 1);
        QCOMPARE(d.table()->refreshFooter()->state(), RefreshState::NoMoreData);

        d.tapRanking(1);
        QVERIFY(d.tab.harness.waitForReplies("tophot"));
        QCOMPARE(d.pagesAsked("tophot"), QStringList{"0"});
        QCOMPARE(d.screen()->discoverType(), int(DiscoverViewController::Hot));
        QVERIFY(qobject_cast<DiscoverHotTableViewCell*>(d.row(0)));
        QVERIFY(d.pullUp("tophot", 2));
        QCOMPARE(d.screen()->pageIndex(DiscoverViewController::Hot), 1);

        d.tapRanking(0);
        // Number 4 comes after the first load and the two pulls: returning to this ranking loads
        // it from page 0 again, which drops the list from 29 rows to 20.
        QVERIFY(d.tab.harness.waitForReplies("topvip", 4));
        QCOMPARE(d.pagesAsked("topvip").constLast(), QString("0"));
        QCOMPARE(d.table()->numberOfRows(0), 20);
        // The ranking left behind keeps its index and its two full pages, 2 x 20 = 40 rows, and
        // the switch back asks for no further tophot.
        QCOMPARE(d.screen()->pageIndex(DiscoverViewController::Hot), 1);
        QCOMPARE(d.screen()->rows(DiscoverViewController::Hot).size(), 40);
        QCOMPARE(d.tab.server().count("tophot"), 2);
    }

    void theOwnRowHasNoFollowButton()
    {
        DiscoverTab d;
        QVERIFY(d.open());
        // The signed-in user takes no questions: "明星榜" leaves them out and "啵榜" ranks them
        // by their own heat, among the others.
        const auto idsOf = [&d](DiscoverViewController::Ranking which) {
            QStringList ids;
            for (const auto& record : d.screen()->rows(which))
                ids.append(record->user_id.text());
            return ids;
        };
        QVERIFY(!idsOf(DiscoverViewController::Stars).contains("10001"));
        d.tapRanking(1);
        QVERIFY(d.tab.harness.waitForReplies("tophot"));
        int own = int(idsOf(DiscoverViewController::Hot).indexOf("10001"));
        // The user's place depends on the sample's figures, so up to three more pages are pulled,
        // replies 2 to 4, until the id turns up. indexOf() gives -1 while it is missing.
        for (int asked = 2; own < 0 && asked <= 4; ++asked) {
            QVERIFY(d.pullUp("tophot", asked));
            own = int(idsOf(DiscoverViewController::Hot).indexOf("10001"));
        }
        // Strictly above 0, because the row before it is looked at as well.
        QVERIFY(own > 0);
        // isHidden() tells whether the button itself was hidden, whatever its parents' state. The
        // neighbours show that only the own row is treated this way.
        QVERIFY(ranking(d, own)->followButton()->isHidden());
        QVERIFY(!ranking(d, own - 1)->followButton()->isHidden());
        QVERIFY(!ranking(d, own + 1)->followButton()->isHidden());
    }

    void followSendsTheMarkByStateAndRetitles_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("after");
        // The title and the mark depend on different tests of the state, which the four rows tell
        // apart. With "true" the button reads as following, and a tap sends "false" to end it.
        QTest::newRow("following") << "true"
                                   << "已关注"
                                   << "false"
                                   << "+关注";
        // Of the states tried here, only "false" is titled as not following.
        QTest::newRow("not following") << "false"
                                       << "+关注"
                                       << "true"
                                       << "已关注";
        // Anything but "true" follows, and reads "true" afterwards.
        QTest::newRow("empty") << ""
                               << "已关注"
                               << "true"
                               << "已关注";
        // The title already reads as following, yet the tap still sends "true", so the text is the
        // same before and after and only the mark shows what happened.
        QTest::newRow("other text") << "maybe"
                                    << "已关注"
                                    << "true"
                                    << "已关注";
    }
    void followSendsTheMarkByStateAndRetitles()
    {
        QFETCH(QString, state);
        QFETCH(QString, before);
        QFETCH(QString, mark);
        QFETCH(QString, after);
        DiscoverTab d;
        // The state under test sits in row 1 behind an ordinary row 0, so the id sent also proves
        // that the tapped row was the one used.
        d.tab.server().overrideCommand("topvip", rows({user(0), user(1, state)}));
        QVERIFY(d.open());
        QCOMPARE(ranking(d, 1)->followButton()->text(), before);
        QVERIFY(d.tapFollow(1, 1));
        // Comparing the whole list also rules out a second request or an extra field.
        QCOMPARE(d.infos("attentiondo"), (QList<QVariantMap>{{{"action_mark", mark}, {"user_id", "10102"}}}));
        QCOMPARE(ranking(d, 1)->followButton()->text(), after);
        QVERIFY(!ranking(d, 1)->followButton()->isLoading());
        QVERIFY(events().contains("发现－大咖榜关注"));
    }

    void aRefusedFollowKeepsTheRowAndSaysWhy()
    {
        DiscoverTab d;
        d.tab.server().overrideCommand("topvip", rows({user(0)}));
        d.tab.server().overrideCommand("attentiondo",
                                       [](const QVariantMap&) { return CommandReply::fail("操作太频繁"); });
        QVERIFY(d.open());
        // True even though the follow is refused: a refusal is a reply too, and the helper only
        // waits for one.
        QVERIFY(d.tapFollow(0, 1));
        QVERIFY(d.tab.alertTexts().contains("操作太频繁"));
        // The title and the record behind it must both stay as they were, or the row would claim a
        // follow the server turned down.
        QCOMPARE(ranking(d, 0)->followButton()->text(), QString("+关注"));
        QCOMPARE(d.screen()->rows(DiscoverViewController::Stars).at(0)->attention_state.text(), QString("false"));
    }

    void aFollowOnThePersonPageFlipsItsRowOnly_data()
    {
        // What the notification carries: a map of index path and ranking, or an index path alone,
        // which counts for the ranking shown. Here 1 is the ranking open() shows and 2 the other,
        // unlike tapRanking(), which counts from 0.
        QTest::addColumn<QVariant>("object");
        QTest::addColumn<QString>("row3");
        QTest::newRow("row 3 of the ranking shown")
            << QVariant(QVariantMap{{"indexPath", QVariant::fromValue(IndexPath::forRow(3))}, {"ranking", 1}})
            << "true";
        QTest::newRow("a bare index path") << QVariant::fromValue(IndexPath::forRow(3)) << "true";
        QTest::newRow("a row of the other ranking")
            << QVariant(QVariantMap{{"indexPath", QVariant::fromValue(IndexPath::forRow(3))}, {"ranking", 2}})
            << "false";
        // The list holds five rows, so index 99 must be ignored rather than looked up.
        QTest::newRow("a row the list does not hold")
            << QVariant(QVariantMap{{"indexPath", QVariant::fromValue(IndexPath::forRow(99))}, {"ranking", 1}})
            << "false";
    }
    void aFollowOnThePersonPageFlipsItsRowOnly()
    {
        QFETCH(QVariant, object);
        QFETCH(QString, row3);
        DiscoverTab d;
        // Everyone starts as "false", so a "true" in row 3 can only come from the notification.
        d.tab.server().overrideCommand("topvip", rows({user(0), user(1), user(2), user(3), user(4)}));
        QVERIFY(d.open());
        // Forgets the requests of the launch, so that the count of 0 at the end proves the row is
        // changed without asking the server.
        d.tab.server().clearReceived();
        NotificationCenter::shared().post("disCover", object);
        d.tab.harness.settle();
        QCOMPARE(d.screen()->rows(DiscoverViewController::Stars).at(3)->attention_state.text(), row3);
        QCOMPARE(ranking(d, 3)->followButton()->text(), row3 == "true" ? QString("已关注") : QString("+关注"));
        QCOMPARE(d.tab.server().received().size(), 0);
    }

    void aRefusedFirstPageEmptiesTheTableAndAFailedPullUpIsAskedAgain()
    {
        DiscoverTab d;
        QVERIFY(d.open());
        QCOMPARE(d.table()->numberOfRows(0), 20);
        // The failed answer still counts as reply number 2. The index stays at 0, and the rows
        // already loaded remain.
        d.tab.server().failCommand("topvip", 500);
        QVERIFY(d.pullUp("topvip", 2));
        QCOMPARE(d.screen()->pageIndex(DiscoverViewController::Stars), 0);
        QCOMPARE(d.table()->numberOfRows(0), 20);

        d.tab.server().clearOverrides();
        d.tab.server().overrideCommand("topvip", [](const QVariantMap&) { return CommandReply::fail("榜单维护中"); });
        // Makes the screen load its ranking from page 0 again, as topvip number 3. This time the
        // server answers, but with a refusal.
        NotificationCenter::shared().post("RefreshDiscverPage");
        QVERIFY(d.tab.harness.waitForReplies("topvip", 3));
        QCOMPARE(d.pagesAsked("topvip").constLast(), QString("0"));
        QVERIFY(d.tab.alertTexts().contains("榜单维护中"));
        // Unlike the failed pull up, a refused first page leaves none of the old 20 rows.
        QCOMPARE(d.table()->numberOfRows(0), 0);
        QVERIFY(d.screen()->rows(DiscoverViewController::Stars).isEmpty());
    }

    void badRowsShowWithoutACrash()
    {
        DiscoverTab d;
        d.tab.server().overrideCommand("topvip",
                                       rows({QVariantMap{}, QVariantMap{{"fans_count", "很多"}, {"user_type", "明星"}},
                                             "not a map",
                                             QVariantMap{{"user_name", "<img src=x>"}, {"fans_count", QVariant()}}}));
        QVERIFY(d.open());
        // All four entries keep a row, even the one that is not a map, so the indexes used below
        // match the order sent.
        QCOMPARE(d.table()->numberOfRows(0), 4);
        // A count that is not a number is shown as it came.
        QCOMPARE(ranking(d, 1)->findChild<QLabel*>("hotLabel")->text(), QString("粉丝：很多"));
        QVERIFY(ranking(d, 1)->findChild<QLabel*>("vipBadge")->isHidden());
        QCOMPARE(ranking(d, 3)->nameLabel()->text(), QString("<img src=x>"));
        // With automatic format detection a label could take this name for markup; plain text
        // shows the tag as typed.
        QCOMPARE(ranking(d, 3)->nameLabel()->textFormat(), Qt::PlainText);
        // A row without an id opens nothing.
        d.tab.driver().tap(d.row(0), QPoint(150, 40));
        d.tab.finishTransitions();
        QCOMPARE(d.top(), d.screen());
    }

    void theSearchButtonOpensTheSearchAndARowThePersonPage()
    {
        DiscoverTab d;
        QVERIFY(d.open());
        d.tab.driver().tap(d.row(1), QPoint(150, 40));
        d.tab.finishTransitions();
        QVERIFY(d.top() != d.screen());
        // The person page holds the row and ranking it was opened from, in the same map that the
        // disCover notification takes in the test above.
        const QVariantMap sent = d.top()->property("disCoverIndexPath").toMap();
        QCOMPARE(sent.value("indexPath").value<IndexPath>(), IndexPath::forRow(1));
        QCOMPARE(sent.value("ranking").toInt(), 1);
        // The search button belongs to the discover page, so the person page has to go first.
        d.navigation()->popViewController(false);
        d.tab.finishTransitions();

        QVERIFY(d.tab.driver().tap("searchButton"));
        d.tab.finishTransitions();
        QVERIFY(qobject_cast<SearchViewController*>(d.top()));
        QVERIFY(events().contains("发现－搜索"));
    }
};

LUMEKO_TEST(DiscoverTabTest)
#include "DiscoverTabTest.moc"
