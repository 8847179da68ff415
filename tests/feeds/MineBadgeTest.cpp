/*
 * Checks the mine tab's badge and the style number behind it by running the home tab against the
 * development server. The data-driven case sets unread counts on the shared MessagingClient, posts
 * the push notification, waits for the second "getuserinfo" reply and only then reads the badge
 * widgets. That reply matters because its "answer_droit" decides which question counts are added
 * up. The other two cases cover a shell without a session and a refused reply.
 */
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/TabBarCustomBadge.h"
#include "feeds/HomeViewController.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/TabBar.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QTest>

using UnreadCounts = QMap<QString, int>;
// The alias gives the map a name without a comma, which a macro argument would otherwise be split
// at.
Q_DECLARE_METATYPE(UnreadCounts)

namespace {
void writeDrafts(int count)
{
    // A count of 0 still writes a list, an empty one, so the row sets the archive either way.
    QVariantList drafts;
    for (int i = 0; i < count; ++i)
        drafts.append(QVariantMap{{"fileName", QString("draft-%1.mp4").arg(i)}});
    Archive::write(AppFilePaths::draftsArchive(), drafts);
}

// What the mine tab's badge shows: "dot", the number's text, or "".
QString shownBadge(TabBar* bar)
{
    // Both lists are indexed by tab, and 3 is the mine tab. isVisibleTo ignores whether the bar
    // itself is on screen, and a list too short to hold index 3 reads as no badge.
    const QList<QWidget*> dots = TabBarCustomBadge::dotViews(bar);
    const QList<QLabel*> numbers = TabBarCustomBadge::numberViews(bar);
    if (dots.size() > 3 && dots[3]->isVisibleTo(bar))
        return "dot";
    if (numbers.size() > 3 && numbers[3]->isVisibleTo(bar))
        return numbers[3]->text();
    return {};
}
}

class MineBadgeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theBadgeCountsWhatIsUnread_data()
    {
        QTest::addColumn<QString>("answerDroit");
        QTest::addColumn<UnreadCounts>("unread");
        QTest::addColumn<int>("drafts");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("style");
        // The style goes with the badge: 0 for the dot, 1 for a number, 2 for nothing.
        QTest::newRow("nothing unread, 2 drafts") << "0" << UnreadCounts{} << 2 << "dot" << 0;
        QTest::newRow("150 unread") << "0" << UnreadCounts{{"pmsgreceivecomment", 150}} << 0 << "..." << 1;
        // 3 + 2 = 5: with "1" the 7 answers to the user's own questions are left out, and the
        // number wins over the draft's dot.
        QTest::newRow("can be asked: new questions and answers")
            << "1" << UnreadCounts{{"pmsgvipreceivequestion", 3}, {"pmsgvipanswervip", 2}, {"pmsgvipansweruser", 7}}
            << 1 << "5" << 1;
        QTest::newRow("cannot be asked: answers to own questions")
            << "0" << UnreadCounts{{"pmsgvipreceivequestion", 3}, {"pmsgvipanswervip", 2}, {"pmsgvipansweruser", 7}}
            << 0 << "7" << 1;
        QTest::newRow("gifts and notices add up")
            << "0" << UnreadCounts{{"pmsgreceivegift", 4}, {"pmsgreceivesystem", 3}, {"pmsgreceiveatme", 2}} << 0 << "9"
            << 1;
        // The two -1 counts are skipped, so the sum is 4 and not 2.
        QTest::newRow("-1 adds nothing") << "1"
                                         << UnreadCounts{{"pmsgreceivegift", -1},
                                                         {"pmsgvipanswervip", -1},
                                                         {"pmsgreceivesystem", 4}}
                                         << 0 << "4" << 1;
        QTest::newRow("nothing at all") << "1" << UnreadCounts{} << 0 << "" << 2;
    }
    void theBadgeCountsWhatIsUnread()
    {
        QFETCH(QString, answerDroit);
        QFETCH(UnreadCounts, unread);
        QFETCH(int, drafts);
        HomeTab tab;
        tab.harness.signIn();
        writeDrafts(drafts);
        tab.server().overrideCommand("getuserinfo", [answerDroit](const QVariantMap&) {
            return CommandReply::ok(
                QVariantMap{{"user_id", "10001"}, {"user_type", "12"}, {"answer_droit", answerDroit}});
        });
        tab.launch();
        QVERIFY(tab.harness.waitForReplies("getuserinfo"));
        MessagingClient& client = MessagingClient::shared();
        for (auto it = unread.begin(); it != unread.end(); ++it)
            client.setUnreadCountForTesting(it.key(), it.value());
        // No row's expected badge includes these 6, and the last check wants them back at 0.
        client.setUnreadCountForTesting("pmsgreceivevideokind", 6);
        NotificationCenter::shared().post("PUSHNOTIFICATion");
        QVERIFY(tab.harness.waitForReplies("getuserinfo", 2));
        const QVariantMap info = tab.server().last("getuserinfo")->envelope.value("info").toMap();
        QVERIFY(info.contains("fans_time") && info.contains("gift_time"));
        QTEST(shownBadge(tab.tabs()->tabBar()), "badge");
        QTEST(tab.home()->badgeType(), "style");
        QCOMPARE(client.getUnreadCount(1, "pmsgreceivevideokind"), 0);
    }

    void withoutASessionNothingIsAsked()
    {
        HomeTab tab;
        tab.launch();
        QVERIFY(tab.waitForHome());
        MessagingClient::shared().setUnreadCountForTesting("pmsgreceivecomment", 3);
        NotificationCenter::shared().post("PUSHNOTIFICATion");
        // Gives a wrongly sent request time to reach the server before the count is read.
        tab.harness.settle();
        QCOMPARE(tab.server().count("getuserinfo"), 0);
        QCOMPARE(shownBadge(tab.tabs()->tabBar()), QString());
    }

    void aRefusedCountKeepsTheBadge()
    {
        HomeTab tab;
        tab.harness.signIn();
        MessagingClient::shared().setUnreadCountForTesting("pmsgreceivecomment", 3);
        tab.launch();
        QVERIFY(tab.harness.waitForReplies("getuserinfo"));
        QCOMPARE(shownBadge(tab.tabs()->tabBar()), QString("3"));
        tab.server().overrideCommand("getuserinfo", [](const QVariantMap&) { return CommandReply::fail("稍后再试"); });
        // With the count now 0, a badge worked out again would be empty, so the "3" that stays
        // shows the refusal changed nothing.
        MessagingClient::shared().setUnreadCountForTesting("pmsgreceivecomment", 0);
        NotificationCenter::shared().post("PUSHNOTIFICATion");
        QVERIFY(tab.harness.waitForReplies("getuserinfo", 2));
        QCOMPARE(shownBadge(tab.tabs()->tabBar()), QString("3"));
        QCOMPARE(tab.alertTexts(), QStringList());
    }
};

LUMEKO_TEST(MineBadgeTest)
#include "MineBadgeTest.moc"
