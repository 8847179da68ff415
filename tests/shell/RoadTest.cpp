/*
 * Follows routes through a started app whose dev server also sends the push messages: a route
 * without a screen stops start-up, a tapped notification opens its screen, and counts and channel
 * order hold after a restart. The helpers send notices, tap through the tabs and read back what
 * the badges show. Sending comes after the user is online, and a result that arrives by message or
 * reply is waited for before it is compared. Request counts are taken beforehand, so that earlier
 * traffic does not pass for the request under test.
 */
#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "core/shell/MainTabBarController.h"
#include "core/shell/Router.h"
#include "core/shell/ShellRoutes.h"
#include "core/shell/TabBarCustomBadge.h"
#include "people/MessageCentreViewController.h"
#include "people/MineCentreTableViewCell.h"
#include "people/NoticeListScreen.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MessagingClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AppLifecycle.h"
#include "platform/ui/ClockAnimation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
const QString firstUser = QStringLiteral("10001");
const QString secondUser = QStringLiteral("10002");
const QString secondMobile = QStringLiteral("13900139000");

// Signing in is left to the caller and has to come first. The result is true once the messaging
// server sees the user online, not just when the app is up, because the tests send notices right
// afterwards.
bool launchSignedIn(ShellFixture& f, const QString& userId = firstUser)
{
    ShellFixture::markGuideSeen();
    f.launch();
    return f.harness.waitFor([&]() { return f.server().messaging().isOnline(userId); });
}

// `msgId` tells messages of the same kind apart: the message centre test sends c1 and c2 and
// expects a count of 2.
void sendNotice(ShellFixture& f, const QString& kind, const QString& msgId, const QString& userId = firstUser)
{
    f.server().messaging().send(userId,
                                SampleNotices::message(f.server().data(), kind, userId, f.server().host() + "/media",
                                                       msgId));
}

// The count belongs to the user now signed in. For a kind that user has been sent nothing of, the
// last test expects -1 and not 0.
int unread(const QString& kind)
{
    return MessagingClient::shared().getUnreadCount(MessagingMessage::Private, kind);
}

// A notice arriving while the app is away, tapped in the notification list.
ViewController* openFromNotice(ShellFixture& f, const QString& kind)
{
    // The app has to be in the background before the message is sent, since the tap below needs a
    // notification in the list and not a message shown inside the running app.
    AppLifecycle::shared().enterBackground();
    sendNotice(f, kind, "road-" + kind);
    if (!f.harness.waitFor([]() { return !LocalNotificationCenter::shared().scheduledLocalNotifications().isEmpty(); }))
        return nullptr;
    // Scheduled is not yet delivered: the clock has to move on before the notification stands in
    // the delivered list, and an empty list gives null.
    f.harness.advance(1000);
    const QList<LocalNotification> delivered = LocalNotificationCenter::shared().deliveredNotifications();
    if (delivered.isEmpty())
        return nullptr;
    // `delivered` is the test's own copy, taken before the app returns to the front, so the id is
    // still at hand if coming back changes the list.
    AppLifecycle::shared().enterForeground();
    LocalNotificationCenter::shared().tap(delivered.last().id);
    f.harness.settle();
    return f.presentedScreen();
}

bool tapTab(ShellFixture& f, int index)
{
    const bool tapped = f.driver().tap(f.tabs()->tabBar()->buttonAt(index));
    f.harness.settle();
    return tapped;
}

// The row of the shown list whose title reads `title`.
bool tapRowTitled(ShellFixture& f, const QString& title)
{
    // The search covers the whole window, so cells that are not in view are skipped. The method
    // returns straight after the tap, as settling may rebuild the list that the loop is walking.
    for (auto* cell : f.window()->findChildren<MineCentreTableViewCell*>())
        if (ScreenDriver::isShown(cell) && cell->mineTitleLabel()->text() == title) {
            const bool tapped = f.driver().tap(cell);
            f.harness.settle();
            return tapped;
        }
    return false;
}

// Null when the tab or the row could not be tapped, or when another screen is on top afterwards.
MessageCentreViewController* openMessageCentre(ShellFixture& f)
{
    if (!tapTab(f, 3) || !tapRowTitled(f, QStringLiteral("消息")))
        return nullptr;
    auto* nav = qobject_cast<NavigationController*>(f.tabs()->selectedViewController());
    return nav ? qobject_cast<MessageCentreViewController*>(nav->topViewController()) : nullptr;
}

// What the count badge of a message centre row shows; empty when it is hidden.
QString centreBadge(MessageCentreViewController* centre, int row)
{
    // A missing cell and a hidden badge both give an empty text, so an empty result does not prove
    // that the row exists.
    auto* cell = qobject_cast<MineCentreTableViewCell*>(centre->messageTable()->cellForRow(IndexPath::forRow(row)));
    return cell && cell->mineCountLabel()->isVisible() ? cell->mineCountLabel()->text() : QString();
}

// The channel titles of the home tab's strip, left to right.
QStringList channelTitles(ShellFixture& f)
{
    QList<QWidget*> buttons;
    for (QWidget* button : f.window()->findChildren<QWidget*>("channelButton"))
        if (button->isVisible())
            buttons.append(button);
    // `findChildren` gives the buttons in the order of the object tree, which need not be their
    // order on screen. Comparing `x()` works for buttons with the same parent, since it is
    // relative to the parent.
    std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QStringList titles;
    for (QWidget* button : buttons)
        titles.append(button->property("text").toString());
    return titles;
}

bool mineBadgeShown(ShellFixture& f)
{
    // The tab may carry a plain dot or a number, and either one counts. `value(3)` can give null
    // when there is no such view, hence the tests before `isVisible`.
    TabBar* bar = f.tabs()->tabBar();
    const QWidget* dot = TabBarCustomBadge::dotViews(bar).value(3);
    const QWidget* number = TabBarCustomBadge::numberViews(bar).value(3);
    return (dot && dot->isVisible()) || (number && number->isVisible());
}
}

class RoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRouteWithoutAScreenStopsStartUpNamingIt()
    {
        ShellFixture f;
        ShellFixture::markGuideSeen();
        // The route is taken away before the delegate is made, so start-up finds it missing.
        Router::remove(ShellRoutes::questionDetail.name());
        // Has to be announced before the message is logged. Qt Test also fails the test if the
        // message does not come, so this line checks that the route is named.
        QTest::ignoreMessage(QtCriticalMsg, "No screen for route \"questionDetail\"");
        // The delegate is made by hand, not through `launch`, so that the result of start-up can
        // be checked directly.
        f.app = std::make_unique<AppDelegate>();
        QVERIFY(!f.app->didFinishLaunchingWithOptions({}));
        QVERIFY(!f.tabs());
    }

    // Each row pairs a notice kind with the class of the screen it must open and the request that
    // screen must send. The two answer kinds share a screen and a command, which get a further
    // check on the question id.
    void everyNoticeOpensItsRealScreen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("command");
        QTest::newRow("system") << NoticeKinds::system << "SystemNoticesViewController"
                                << "getpushedmsg";
        QTest::newRow("new fans") << NoticeKinds::attention << "NewFansViewController"
                                  << "userfans";
        QTest::newRow("comment") << NoticeKinds::comment << "CommentNoticesViewController"
                                 << "getpushedmsg";
        QTest::newRow("mention") << NoticeKinds::atMe << "MentionNoticesViewController"
                                 << "getpushedmsg";
        QTest::newRow("like") << NoticeKinds::praiseVideo << "LikeNoticesViewController"
                              << "getpushedmsg";
        QTest::newRow("invitation") << NoticeKinds::invitation << "InvitationNoticesViewController"
                                    << "getpushedmsg";
        QTest::newRow("gift") << NoticeKinds::gift << "ReceivedGiftViewController"
                              << "giftreceived";
        QTest::newRow("question asked") << NoticeKinds::vipReceiveQuestion << "MyQuestionsViewController"
                                        << "getuserinfo";
        QTest::newRow("answer to a star") << NoticeKinds::vipAnswerVip << "QuestionDetailViewController"
                                          << "getquestioninfo";
        QTest::newRow("answer to a user") << NoticeKinds::vipAnswerUser << "QuestionDetailViewController"
                                          << "getquestioninfo";
    }
    void everyNoticeOpensItsRealScreen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, screen);
        QFETCH(QString, command);
        ShellFixture f;
        f.harness.signIn();
        QVERIFY(launchSignedIn(f));
        // The launch's own requests are all back; what follows is the screen's.
        QVERIFY(f.harness.waitFor([]() { return TestHarness::requestsUnderWay() == 0; }));
        // Some of these commands may have been sent during the launch. If `getuserinfo` was
        // counted once by now, the wait below is for a second one, which must come from the opened
        // screen.
        const int before = f.server().count(command);
        ViewController* opened = openFromNotice(f, kind);
        QVERIFY(opened);
        QCOMPARE(opened->metaObject()->className(), screen.toLatin1());
        QVERIFY(f.harness.waitForReplies(command, before + 1));
        // Opening the right class is not enough for a question: an empty id here would mean that
        // the notice's question was lost on the way to the screen.
        if (command == "getquestioninfo")
            QVERIFY(
                !f.server().last(command)->envelope.value("info").toMap().value("question_id").toString().isEmpty());
    }

    void anInvitationNoticeOpensTheTopicPage_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void anInvitationNoticeOpensTheTopicPage()
    {
        QFETCH(QSize, screen);
        ShellFixture f(screen);
        // Animations take their time, so the hints are still there when the flow comes up.
        ClockAnimation::setInstant(false);
        f.harness.signIn();
        QVERIFY(launchSignedIn(f));
        auto* list = qobject_cast<NoticeListScreen*>(openFromNotice(f, NoticeKinds::invitation));
        QVERIFY(list);
        QVERIFY(f.waitForReplies("getpushedmsg"));
        // Animations are not instant in this test, so the list's own transition is ended before a
        // row is looked up and tapped.
        f.window()->finishTransition();
        TableViewCell* row = list->table()->cellForRow(IndexPath::forRow(0));
        QVERIFY(row);
        QVERIFY(f.driver().tap(row, QPoint(30, row->height() / 2)));
        f.harness.settle();
        // The presented controller is fetched twice: here to end a push still running inside the
        // flow, and below to read which screen is on top. A missing flow is passed over here and
        // caught by the QVERIFY that follows.
        if (auto* flow = qobject_cast<NavigationController*>(f.window()->presentedViewController()))
            flow->finishTransition();
        auto* nav = qobject_cast<NavigationController*>(f.window()->presentedViewController());
        QVERIFY(nav);
        QCOMPARE(nav->topViewController()->metaObject()->className(), "TopicDetailViewController");
        QVERIFY(f.waitForReplies("getactivitydetail"));
        QVERIFY(!f.server()
                     .last("getactivitydetail")
                     ->envelope.value("info")
                     .toMap()
                     .value("activity_id")
                     .toString()
                     .isEmpty());
        f.harness.settle();
        // The home tab's first-use hints, still bouncing from the launch, stay under the flow.
        for (const char* hint : {"bubbleView", "bubbleToolView"}) {
            auto* bubble = f.window()->findChild<QWidget*>(hint);
            // A hint that is already gone passes as well. `isVisibleTo` asks whether the hint or a
            // parent below the window has been hidden, whatever the state of the window itself.
            QVERIFY(!bubble || !bubble->isVisibleTo(f.window()));
        }
        TestHarness::grab(f.window(),
                          QString("road-topic-from-invitation-%1x%2").arg(screen.width()).arg(screen.height()));
    }

    void aSignedInRestartAsksAsTheUserAndKeepsTheChannelOrder()
    {
        ShellFixture f;
        f.harness.signIn();
        QVERIFY(launchSignedIn(f));
        QVERIFY(f.waitForReplies("gethomepagetoolbar"));
        const auto first = f.server().received("gethomepagetoolbar").first();
        QVERIFY(!first.envelope.value("base").toMap().value("lumeko_token").toString().isEmpty());
        // The user's own order, as an editor closed on another run left it on the server.
        SampleCatalogue& catalogue = f.server().data().catalogue();
        QVariantList channels = catalogue.channelsOf(firstUser);
        // With just three channels the move below would take index 2 to index 2 and change
        // nothing. With five, A B C D E becomes A B E C D.
        QVERIFY(channels.size() > 3);
        channels.move(channels.size() - 1, 2);
        catalogue.setChannelsOf(firstUser, channels);
        QStringList reordered;
        for (const QVariant& channel : channels)
            reordered.append(channel.toMap().value("toolbar_title").toString());
        // Taken after the order was changed on the server directly, so a later rise can come only
        // from the app sending an order of its own.
        const int sets = f.server().count("sethomepagetoolbar");
        // A notice read on no screen yet: the next launch counts it on "我的" at once.
        sendNotice(f, NoticeKinds::comment, "c1");
        // Both places are waited for, the unread count and the stored notice, so that neither is
        // still on its way when the app is restarted.
        QVERIFY(f.harness.waitFor([]() {
            return unread(NoticeKinds::comment) == 1 && NoticeStore::notices(NoticeKinds::comment).size() == 1;
        }));

        f.relaunch();
        QVERIFY(f.harness.waitFor([&]() { return mineBadgeShown(f); }));
        // The total of 2 covers the first launch and the restart; `last()` below then reads the
        // request made by the restart.
        QVERIFY(f.waitForReplies("gethomepagetoolbar", 2));
        QVERIFY(!f.server()
                     .received("gethomepagetoolbar")
                     .last()
                     .envelope.value("base")
                     .toMap()
                     .value("lumeko_token")
                     .toString()
                     .isEmpty());
        QCOMPARE(channelTitles(f), reordered);
        // Gives a save that was put off for a while time to show up; the count must still be the
        // one taken before the restart.
        f.harness.advance(5000);
        QCOMPARE(f.server().count("sethomepagetoolbar"), sets);
    }

    void theMessageCentreCountsOnFirstOpenAndOnlyForTheSignedInUser()
    {
        ShellFixture f;
        f.harness.signIn();
        QVERIFY(launchSignedIn(f));
        sendNotice(f, NoticeKinds::comment, "c1");
        sendNotice(f, NoticeKinds::comment, "c2");
        sendNotice(f, NoticeKinds::invitation, "i1");
        // The three messages are waited for by kind, because the counts on the rows are read once,
        // right after the centre opens.
        QVERIFY(f.harness.waitFor([]() { return unread(NoticeKinds::invitation) == 1; }));
        QVERIFY(f.harness.waitFor([]() { return unread(NoticeKinds::comment) == 2; }));
        QVERIFY(f.harness.waitFor([&]() { return mineBadgeShown(f); }));
        MessageCentreViewController* centre = openMessageCentre(f);
        QVERIFY(centre);
        // Two comments and one invitation were sent, so rows 2 and 5 show 2 and 1. Nothing was
        // sent for row 0, and its badge stays hidden.
        QCOMPARE(centreBadge(centre, 2), QString("2"));
        QCOMPARE(centreBadge(centre, 5), QString("1"));
        QCOMPARE(centreBadge(centre, 0), QString());
        TestHarness::grab(f.window(), "road-message-centre-first-open");

        // Another account on this phone sees only its own counts.
        f.harness.signIn(secondMobile);
        f.relaunch();
        // The restart is complete for this test when the second user is online; a notice sent to
        // that user before then might not be received.
        QVERIFY(f.harness.waitFor([&]() { return f.server().messaging().isOnline(secondUser); }));
        sendNotice(f, NoticeKinds::system, "s1", secondUser);
        // This wait comes before the two checks below, so they run when the second user's messages
        // have demonstrably arrived. The -1 then means no count at all, where the first user had 2
        // and 1.
        QVERIFY(f.harness.waitFor([]() { return unread(NoticeKinds::system) == 1; }));
        QCOMPARE(unread(NoticeKinds::comment), -1);
        QCOMPARE(unread(NoticeKinds::invitation), -1);
    }
};

LUMEKO_TEST(RoadTest)
#include "RoadTest.moc"
