#include "core/notices/NoticeDecoder.h"
#include "core/notices/NoticeRouter.h"
#include "core/session/LastReadStamps.h"
#include "core/shell/ShellRoutes.h"
#include "people/NewFansViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/RefreshFooter.h"
#include "tests/people/PeopleHost.h"
#include "tests/support/Phone.h"
#include "tests/support/SampleAccounts.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WireClient.h"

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

// The "info" of the last `command` the server had.
QVariantMap lastInfo(const DevServer& server, const QString& command)
{
    const auto last = server.last(command);
    return last ? DevServer::infoOf(last->envelope) : QVariantMap();
}

// Mine, "消息", "新的粉丝": the list opens with the count its row showed, once its page is in.
[[nodiscard]] bool openNewFans(Phone& phone, QString* badge)
{
    const int asked = phone.f.server().count("userfans");
    if (!phone.tapTab(3) || !phone.tapMineRow(QStringLiteral("消息")))
        return false;
    *badge = phone.mineRowCount(QStringLiteral("新的粉丝"));
    if (!phone.tapText(QStringLiteral("新的粉丝")) || !phone.f.waitForReplies("userfans", asked + 1))
        return false;
    phone.settle();
    return phone.topAs<NewFansViewController>() != nullptr;
}

// From the new fans back to the message centre and on to "评论": the read mark its first page
// sends ("info"; empty when none went).
QVariantMap commentsMarkedRead(Phone& phone)
{
    const int marks = phone.f.server().count("setpushedmsgstatebytime");
    if (!phone.driver().tap("backControl"))
        return {};
    phone.settle();
    if (!phone.tapText(QStringLiteral("评论")) || !phone.f.waitForReplies("setpushedmsgstatebytime", marks + 1))
        return {};
    phone.settle();
    return lastInfo(phone.f.server(), "setpushedmsgstatebytime");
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
        QCOMPARE(LastReadStamps::stored("lastFansTime"), stamp);

        // The pull-up of this load asks with the time its first page was asked with.
        host.harness.advance(60000);
        screen->table()->scrollBy(100000);
        QVERIFY(host.harness.waitForReplies("userfans", 2));
        QCOMPARE(host.lastInfo("userfans"),
                 (QVariantMap{{"fans_time", seedStart}, {"page_size", "20"}, {"page_index", "1"}}));
        QCOMPARE(screen->users().size(), 25);
        QCOMPARE(LastReadStamps::stored("lastFansTime"), QString::number(host.harness.clock().nowMs()));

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

    // Two accounts take turns on one phone. The fan, signed in when the stamps an earlier build
    // kept for the phone are next needed, takes them over; the star, new on the phone, starts
    // as on a new phone, so the follow it is told of lists although it came before the fan's
    // last visit; and back on the phone the fan counts from the fan's own moments again.
    void eachAccountOnThePhoneKeepsItsOwnStamps()
    {
        using namespace SampleAccounts;
        Phone phone;
        DevServer& server = phone.f.server();
        ManualClock& clock = phone.f.harness.clock();
        const QString phoneFansTime = QString::number(clock.nowMs() - 3600000);
        const QString phoneGiftTime = QString::number(clock.nowMs() - 7200000);
        const QString phoneCommentsTime = QString::number(clock.nowMs() - 10800000);
        UserDefaults& defaults = UserDefaults::shared();
        defaults.setObject("lastFansTime", seedStart);
        defaults.setObject("fans_time", phoneFansTime);
        defaults.setObject("gift_time", phoneGiftTime);
        defaults.setObject("pmsgreceivecomment", phoneCommentsTime);
        defaults.synchronize();
        const auto stampsSent = [&server]() {
            const QVariantMap info = lastInfo(server, "getuserinfo");
            return QStringList{info.value("fans_time").toString(), info.value("gift_time").toString()};
        };

        QVERIFY(phone.signIn(fanMobile, fanPassword));
        QVERIFY(phone.f.waitForReplies("getuserinfo"));
        QCOMPARE(stampsSent(), (QStringList{phoneFansTime, phoneGiftTime}));
        // Somebody follows the star while the star is away; the fan looks at new fans later.
        WireClient follower(phone.f.harness);
        QVERIFY(follower.loginAsFan());
        QCOMPARE(WireClient::status(follower.send("attentiondo", {{"user_id", starId}, {"action_mark", "true"}})),
                 QString("0"));
        clock.advance(60000);
        const qint64 fanCame = clock.nowMs();
        QString badge;
        QVERIFY(openNewFans(phone, &badge));
        QCOMPARE(lastInfo(server, "userfans").value("fans_time").toString(), seedStart);
        const QString fanLooked = LastReadStamps::stored("lastFansTime");
        QVERIFY(fanLooked.toLongLong() >= fanCame);

        QVERIFY(phone.signOut());
        const qint64 starCame = clock.nowMs();
        QVERIFY(phone.signIn(starMobile, starPassword));
        QVERIFY(phone.f.harness.waitFor(
            [&]() { return server.messaging().isOnline(starId) && server.messaging().pendingCount(starId) == 0; }));
        phone.settle();
        QVERIFY(openNewFans(phone, &badge));
        QCOMPARE(badge, QString("1"));
        QVERIFY(!phone.shownText(QStringLiteral("暂无新粉丝")));
        QVERIFY(phone.shownText(QStringLiteral("陈跑跑")));
        QVERIFY(!lastInfo(server, "userfans").contains("fans_time"));
        TestHarness::grab(phone.f.window(), "people-new-fans-second-account");
        // The star has no stamps of its own yet: its counts run from now, its comments too,
        // although the fan has not needed the phone's stamp of them yet.
        QStringList sent = stampsSent();
        const QVariantMap marked = commentsMarkedRead(phone);
        QCOMPARE(marked.value("msg_command").toString(), QString("pmsgreceivecomment"));
        sent.append(marked.value("time_millis").toString());
        for (const QString& stamp : std::as_const(sent))
            QVERIFY2(stamp.toLongLong() >= starCame, qPrintable(stamp));

        QVERIFY(phone.signOut());
        QVERIFY(phone.signIn(fanMobile, fanPassword));
        QVERIFY(phone.tapTab(3));
        QCOMPARE(stampsSent(), (QStringList{phoneFansTime, phoneGiftTime}));
        QVERIFY(openNewFans(phone, &badge));
        QCOMPARE(lastInfo(server, "userfans").value("fans_time").toString(), fanLooked);
        QCOMPARE(commentsMarkedRead(phone).value("time_millis").toString(), phoneCommentsTime);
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
