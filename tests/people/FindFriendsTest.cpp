#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/PageLoadingView.h"
#include "people/FindFriendsViewController.h"
#include "people/SuggestedPeopleViewController.h"
#include "people/SuggestedPersonCell.h"
#include "tests/people/PeopleHost.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QTest>

namespace {
QStringList ids(const UserList& users)
{
    QStringList list;
    for (const UserInfoModelPtr& user : users)
        list.append(user->user_id.text());
    return list;
}

QString keyword(const ReceivedRequest& request)
{
    return request.envelope.value("info").toMap().value("search_keyword").toString();
}

bool loadingShown()
{
    PageLoadingView* loading = LoadingOverlays::pageLoading();
    return loading && loading->isVisible();
}

SuggestedPersonCell* suggestion(SuggestedPeopleViewController* screen, int row)
{
    return qobject_cast<SuggestedPersonCell*>(screen->table()->cellForRow(IndexPath::forRow(row)));
}
}

class FindFriendsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typingSearchesLiveAndOnlyTheLatestSearchShows()
    {
        PeopleHost host;
        auto* screen = host.open<FindFriendsViewController>();
        QVERIFY(host.harness.waitForReplies("searchuser"));
        QCOMPARE(host.lastInfo("searchuser"),
                 (QVariantMap{{"search_keyword", ""}, {"page_size", "20"}, {"page_index", "0"}}));
        TableView* table = screen->table();
        QCOMPARE(table->numberOfRows(0), 2);
        QCOMPARE(table->numberOfRows(1), 20);
        QVERIFY(!ScreenDriver::isShown(host.driver.find("backControl")));
        TestHarness::grab(&host.window, "people-find-friends");

        // "1" is answered late, after "15": its many users must not replace the one of "15".
        host.harness.server().holdNextAnswer("searchuser");
        QVERIFY(host.driver.type("searchField", "1"));
        QVERIFY(host.harness.waitFor([&]() { return host.harness.server().heldAnswers("searchuser") == 1; }));
        QVERIFY(host.driver.type("searchField", "5"));
        QVERIFY(host.harness.waitFor([&]() { return ids(screen->users()) == QStringList({"10115", "11014"}); }));
        host.harness.server().releaseHeld("searchuser");
        QVERIFY(host.harness.waitUntilQuiet());
        const auto searches = host.harness.server().received("searchuser");
        QCOMPARE(searches.size(), 3);
        QCOMPARE(keyword(searches.at(1)), QString("MQ=="));
        QCOMPARE(keyword(searches.at(2)), QString("MTU="));
        QCOMPARE(searches.at(2).envelope.value("info").toMap().value("page_index").toString(), QString("0"));
        QCOMPARE(ids(screen->users()), (QStringList{"10115", "11014"}));
        QCOMPARE(table->numberOfRows(1), 2);

        // A result opens that user's page; coming back searches again with the text.
        TableViewCell* result = table->cellForRow(IndexPath(1, 0));
        QVERIFY(result && host.driver.tap(result, QPoint(30, result->height() / 2)));
        host.finishTransitions();
        QCOMPARE(host.openedPeople, QStringList{"10115"});
        // The person page may be swiped away.
        QVERIFY(host.nav->swipeBack());
        host.finishTransitions();
        QVERIFY(host.harness.waitForReplies("searchuser", 4));
        QCOMPARE(keyword(host.harness.server().received("searchuser").last()), QString("MTU="));

        // The edge swipe does not leave; the close button does.
        QVERIFY(!host.nav->swipeBack());
        QVERIFY(host.driver.tap("closeButton"));
        host.finishTransitions();
        QCOMPARE(host.nav->viewControllers().size(), 1);
        QVERIFY(host.nav->swipeBackEnabled());
    }

    void theEntryRowsOpenStarsAndPeopleToLike_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hopeType");
        QTest::newRow("stars") << 0 << "明星达人"
                               << "2000";
        QTest::newRow("may like") << 1 << "可能感兴趣的人"
                                  << "4000";
    }
    void theEntryRowsOpenStarsAndPeopleToLike()
    {
        QFETCH(int, row);
        QFETCH(QString, title);
        QFETCH(QString, hopeType);
        PeopleHost host;
        // Each list waits for its first page under the loading overlay, and only then.
        host.harness.server().holdNextAnswer("searchuser");
        auto* finder = host.open<FindFriendsViewController>();
        QVERIFY(host.harness.waitFor([&]() { return host.harness.server().heldAnswers("searchuser") == 1; }));
        QVERIFY(loadingShown());
        host.harness.server().releaseHeld("searchuser");
        QVERIFY(host.harness.waitForReplies("searchuser"));
        host.harness.settle();
        QVERIFY(!loadingShown());
        TableViewCell* entry = finder->table()->cellForRow(IndexPath(0, row));
        host.harness.server().holdNextAnswer("hopeattention");
        QVERIFY(entry && host.driver.tap(entry));
        host.finishTransitions();
        auto* screen = qobject_cast<SuggestedPeopleViewController*>(host.nav->topViewController());
        QVERIFY(screen);
        QCOMPARE(screen->title(), title);
        QVERIFY(host.harness.waitFor([&]() { return host.harness.server().heldAnswers("hopeattention") == 1; }));
        QVERIFY(loadingShown());
        host.harness.server().releaseHeld("hopeattention");
        QVERIFY(host.harness.waitForReplies("hopeattention"));
        host.harness.settle();
        QVERIFY(!loadingShown());
        QCOMPARE(host.lastInfo("hopeattention"),
                 (QVariantMap{{"hope_type", hopeType}, {"page_size", "20"}, {"page_index", "0"}}));
        QVERIFY(!screen->users().isEmpty());
        TestHarness::grab(&host.window, "people-suggested-" + hopeType);
    }

    void aSuggestionFollowsOnlyAndReloadsAfterwards()
    {
        PeopleHost host;
        const QVariantList rows{QVariantMap{{"user_id", "10103"},
                                            {"nick_name", "游泳达人"},
                                            {"attention_state", "false"}},
                                QVariantMap{{"user_id", "10110"}, {"nick_name", "足球"}, {"attention_state", "true"}},
                                QVariantMap{{"user_id", "10111"}, {"nick_name", "没有状态"}, {"user_type", "11"}}};
        host.harness.server().overrideCommand("hopeattention", [rows](const QVariantMap& env) {
            const bool first = env.value("info").toMap().value("page_index") == "0";
            return CommandReply::ok(QVariantMap{{"page_result", first ? rows : QVariantList{}}});
        });
        auto* screen = new SuggestedPeopleViewController;
        screen->setStartType(SuggestedPeopleViewController::mayLike);
        host.push(screen);
        QVERIFY(host.harness.waitForReplies("hopeattention"));
        QCOMPARE(screen->table()->numberOfRows(0), 3);
        QCOMPARE(suggestion(screen, 0)->homePageNameLabel()->text(), QString("游泳达人"));
        for (int row : {1, 2}) {
            QCOMPARE(suggestion(screen, row)->homePageAttentionBtn()->text(), QString("已关注"));
            QVERIFY(!suggestion(screen, row)->homePageAttentionBtn()->isEnabled());
        }
        QVERIFY(suggestion(screen, 2)->homePageSmallVimgView()->isVisible());
        QVERIFY(!suggestion(screen, 0)->homePageSmallVimgView()->isVisible());

        // Without a known network the tap only warns.
        NetworkState::shared().setNetworkStatus(1);
        QVERIFY(host.tapInRow(screen->table(), 0, "homePageAttentionBtn"));
        QCOMPARE(PeopleHost::toastTexts(), QStringList{"网络不给力，请稍后再试"});
        host.harness.settle();
        QCOMPARE(host.harness.server().count("attentiondo"), 0);

        NetworkState::shared().setNetworkStatus(2);
        QVERIFY(host.tapInRow(screen->table(), 0, "homePageAttentionBtn"));
        QVERIFY(suggestion(screen, 0)->homePageAttentionBtn()->isLoading());
        QVERIFY(host.harness.waitForReplies("attentiondo"));
        QCOMPARE(host.lastInfo("attentiondo"), (QVariantMap{{"action_mark", "true"}, {"user_id", "10103"}}));
        QVERIFY(host.harness.waitForReplies("hopeattention", 2));
        QCOMPARE(host.lastInfo("hopeattention").value("page_index").toString(), QString("0"));

        // An empty first page is an empty table without any text.
        host.harness.server().overrideCommand("hopeattention", [](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{{"page_result", QVariantList{}}});
        });
        screen->reloadFirstPage();
        QVERIFY(host.harness.waitForReplies("hopeattention", 3));
        QCOMPARE(screen->table()->numberOfRows(0), 0);
    }
};

LUMEKO_TEST(FindFriendsTest)
#include "FindFriendsTest.moc"
