/*
 * Checks the follow button in a people row, using the fans list as its setting. A tap puts the
 * button into its loading state and sends attentiondo; the reply then decides whether the title
 * and the model change or go back. The first test feeds the list one made-up user per table row
 * and varies type, follow state and network; the second uses the server's own users and refuses
 * the follow.
 */
#include "core/net/NetworkState.h"
#include "core/session/Session.h"
#include "core/ui/LoadingButton.h"
#include "people/FansViewController.h"
#include "people/PersonFollowTableViewCell.h"
#include "platform/ui/AlertCenter.h"
#include "tests/people/PeopleHost.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QTest>

namespace {
// Null when the row has no cell or holds one of another class. The tests ask again after a reply
// instead of keeping the old pointer, so they read the cell the table shows by then.
PersonFollowTableViewCell* row(PeopleListScreen* screen, int n)
{
    return qobject_cast<PersonFollowTableViewCell*>(screen->table()->cellForRow(IndexPath::forRow(n)));
}
}

class PeopleRowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "state" is the attention_state the server gives, "sends" the action_mark a tap must send and
    // "after" the title once it is accepted. An empty "sends" on a row with a button means that
    // the tap must be refused locally: network states 0 and 1 do that, 2 and 3 let the request
    // through.
    void theRowShowsTheUserAndTogglesTheFollow_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<int>("network");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sends");
        QTest::addColumn<QString>("after");
        QTest::newRow("own row") << "10001"
                                 << "1" << QVariant("false") << 3 << false << false << "+关注"
                                 << ""
                                 << "";
        QTest::newRow("star, followed") << "10105"
                                        << "11" << QVariant("true") << 3 << true << true << "已关注"
                                        << "false"
                                        << "+关注";
        QTest::newRow("type 10, not followed") << "10106"
                                               << "10" << QVariant("false") << 2 << true << false << "+关注"
                                               << "true"
                                               << "已关注";
        // An invalid QVariant leaves the key out of the user altogether, and the row must then act
        // as not followed: the tap sends "true".
        QTest::newRow("state missing") << "10107"
                                       << "1" << QVariant() << 3 << true << false << "+关注"
                                       << "true"
                                       << "已关注";
        QTest::newRow("network not known") << "10108"
                                           << "1" << QVariant("false") << 0 << true << false << "+关注"
                                           << ""
                                           << "";
        QTest::newRow("no network") << "10108"
                                    << "1" << QVariant("true") << 1 << true << false << "已关注"
                                    << ""
                                    << "";
    }
    void theRowShowsTheUserAndTogglesTheFollow()
    {
        QFETCH(QString, userId);
        QFETCH(QString, type);
        QFETCH(QVariant, state);
        QFETCH(int, network);
        QFETCH(bool, button);
        QFETCH(bool, badge);
        QFETCH(QString, title);
        QFETCH(QString, sends);
        QFETCH(QString, after);
        PeopleHost host;
        QVariantMap user{{"user_id", userId}, {"user_name", "<b>跑者</b>"}, {"user_type", type}};
        // Inserting an invalid value would still create the key, which is not the case under test.
        if (state.isValid())
            user.insert("attention_state", state);
        host.harness.server().overrideCommand("userfans", [user](const QVariantMap& env) {
            // The user appears on page 0 alone; later pages are empty, so asking for more cannot
            // add the same user again.
            const bool first = env.value("info").toMap().value("page_index") == "0";
            return CommandReply::ok(QVariantMap{{"page_result", first ? QVariantList{user} : QVariantList{}}});
        });
        auto* screen = host.open<FansViewController>();
        QVERIFY(host.harness.waitForReplies("userfans"));
        PersonFollowTableViewCell* cell = row(screen, 0);
        QVERIFY(cell);
        QCOMPARE(cell->homePageNameLabel()->text(), QString("<b>跑者</b>"));
        // The name contains markup, so the raw text alone proves little: PlainText is what makes
        // the label draw the tags as typed.
        QCOMPARE(cell->homePageNameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(cell->homePageAttentionBtn()->isVisible(), button);
        QCOMPARE(cell->homePageSmallVimgView()->isVisible(), badge);
        QCOMPARE(cell->homePageAttentionBtn()->text(), title);
        // The user's own row has no button to tap, so its checks end here.
        if (!button)
            return;

        // Changed only after the list has loaded under the host's Wi-Fi state, so that the tap
        // alone meets the new network.
        NetworkState::shared().setNetworkStatus(network);
        QVERIFY(host.tapInRow(screen->table(), 0, "homePageAttentionBtn"));
        if (sends.isEmpty()) {
            QCOMPARE(PeopleHost::toastTexts(), QStringList{"网络不给力，请稍后再试"});
            // Settling first gives a late request the chance to show up before the count is
            // required to be 0.
            host.harness.settle();
            QCOMPARE(host.harness.server().count("attentiondo"), 0);
            return;
        }
        // Checked before waiting for the reply, as the loading state lasts only while the request
        // is under way.
        QVERIFY(cell->homePageAttentionBtn()->isLoading());
        QVERIFY(host.harness.waitForReplies("attentiondo"));
        QCOMPARE(host.lastInfo("attentiondo"), (QVariantMap{{"action_mark", sends}, {"user_id", userId}}));
        QCOMPARE(row(screen, 0)->homePageAttentionBtn()->text(), after);
        // The model must follow the button: it now holds the mark that was sent, so a followed
        // user who got "false" reads as not followed.
        QCOMPARE(screen->users().first()->attention_state.text(), sends);
    }

    void aRefusedFollowPutsTheTitleBack()
    {
        PeopleHost host;
        auto* screen = host.open<FansViewController>();
        QVERIFY(host.harness.waitForReplies("userfans"));
        QCOMPARE(screen->users().size(), 20);
        // Overridden once the list is there. The title is read before the tap so that the test
        // does not depend on whether the server's third user is followed.
        host.harness.server().overrideCommand("attentiondo",
                                              [](const QVariantMap&) { return CommandReply::fail("操作太频繁"); });
        const QString before = row(screen, 2)->homePageAttentionBtn()->text();
        QVERIFY(host.tapInRow(screen->table(), 2, "homePageAttentionBtn"));
        QVERIFY(host.harness.waitForReplies("attentiondo"));
        host.harness.settle();
        QCOMPARE(host.alertTexts(), QStringList{"操作太频繁"});
        QCOMPARE(row(screen, 2)->homePageAttentionBtn()->text(), before);
        // The title alone is not enough: a button left loading could not be told from one still
        // waiting for an answer.
        QVERIFY(!row(screen, 2)->homePageAttentionBtn()->isLoading());
        AlertCenter::shared().pressTitle("确定");

        // A tap on the row opens that user's home page.
        QVERIFY(host.tapRow(screen->table(), 3));
        // Exactly one id is expected, which also shows that the earlier tap on the button in row 2
        // did not open that user's page.
        QCOMPARE(host.openedPeople, QStringList{screen->users().at(3)->user_id.text()});
    }
};

LUMEKO_TEST(PeopleRowTest)
#include "PeopleRowTest.moc"
