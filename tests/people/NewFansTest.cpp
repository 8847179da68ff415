#include "core/notices/NoticeDecoder.h"
#include "core/notices/NoticeRouter.h"
#include "core/shell/ShellRoutes.h"
#include "people/NewFansViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/RefreshFooter.h"
#include "tests/people/PeopleHost.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
const QString kind = QStringLiteral("pmsgreceiveattention");
// The seeded fans of account 10001 began following a minute apart after this time.
const QString seedStart = QStringLiteral("1735531200000");

NewFansViewController* openFromNotice(PeopleHost& host)
{
    NoticeDecoder::openNotice(
        kind, &ShellRoutes::makeNoticeScreen,
        [&host](std::unique_ptr<QWidget> made) {
            host.nav->presentViewController(new MainNavigationController(qobject_cast<ViewController*>(made.release())),
                                            false);
            return true;
        },
        QString());
    host.finishTransitions();
    auto* presented = static_cast<NavigationController*>(host.window.presentedViewController());
    return presented ? qobject_cast<NewFansViewController*>(presented->rootViewController()) : nullptr;
}
}

class NewFansTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theListMarksFollowsReadAndAsksSinceTheLastVisit()
    {
        PeopleHost host;
        UserDefaults::shared().setObject("lastFansTime", seedStart);
        MessagingClient::shared().setUnreadCountForTesting(kind, 3);
        auto* screen = host.open<NewFansViewController>();
        QCOMPARE(screen->title(), QString("新的粉丝"));
        QVERIFY(host.harness.waitForReplies("userfans"));
        // Marked read when the screen is built and again when the page has come.
        QVERIFY(host.harness.waitForReplies("setpushedmsgstatebytime", 2));
        QCOMPARE(host.lastInfo("setpushedmsgstatebytime").value("msg_command").toString(), kind);
        QCOMPARE(host.lastInfo("userfans"),
                 (QVariantMap{{"fans_time", seedStart}, {"page_size", "20"}, {"page_index", "0"}}));
        QCOMPARE(screen->users().size(), 20);
        QCOMPARE(MessagingClient::shared().getUnreadCount(MessagingMessage::Private, kind), 0);
        const QString stamp = QString::number(host.harness.clock().nowMs());
        QCOMPARE(UserDefaults::shared().stringForKey("lastFansTime"), stamp);

        // The pull-up of this load asks with the time its first page was asked with.
        host.harness.advance(60000);
        screen->table()->scrollBy(100000);
        QVERIFY(host.harness.waitForReplies("userfans", 2));
        QCOMPARE(host.lastInfo("userfans"),
                 (QVariantMap{{"fans_time", seedStart}, {"page_size", "20"}, {"page_index", "1"}}));
        QCOMPARE(screen->users().size(), 25);
        QCOMPARE(UserDefaults::shared().stringForKey("lastFansTime"), QString::number(host.harness.clock().nowMs()));

        // Past the end: the page steps back and the footer says there is no more.
        screen->table()->scrollBy(100000);
        QVERIFY(host.harness.waitForReplies("userfans", 3));
        QCOMPARE(screen->pageIndex(), 1);
        QCOMPARE(screen->table()->refreshFooter()->state(), RefreshState::NoMoreData);
        TestHarness::grab(&host.window, "people-new-fans");

        // Back returns to the mine tab.
        QVERIFY(host.driver.tap("backControl"));
        host.finishTransitions();
        QCOMPARE(host.nav->viewControllers().size(), 1);
    }

    void aFollowNoticeOpensTheListThatClosesWhole()
    {
        PeopleHost host;
        const QString stored = QString::number(host.harness.clock().nowMs());
        UserDefaults::shared().setObject("lastFansTime", stored);
        auto* screen = openFromNotice(host);
        QVERIFY(screen);
        QVERIFY(screen->presentedModally());
        QVERIFY(host.harness.waitForReplies("userfans"));
        QCOMPARE(host.lastInfo("userfans").value("fans_time").toString(), stored);
        QCOMPARE(screen->users().size(), 0);
        TestHarness::grab(&host.window, "people-new-fans-empty");
        QVERIFY(host.driver.tap("backControl"));
        host.finishTransitions();
        QVERIFY(!host.window.presentedViewController());
    }
};

LUMEKO_TEST(NewFansTest)
#include "NewFansTest.moc"
