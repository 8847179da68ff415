/*
 * Checks the frame around the home pages: the channel strip, the pager beneath it and the notices
 * that tell pages to load or stop. Each test launches a HomeTab against the dev server, acts
 * through taps, swipes or posted notifications, and compares the strip's selection, the pager's
 * offset and the page's name, which have to agree. The channel list comes from built-in defaults,
 * then from the server, and from storage on later launches. Positions used in the tests mostly
 * refer to the server's list, so waitForHome() comes before them, and takePosted() clears earlier
 * notices before an action is judged.
 */
#include "feeds/ChannelList.h"
#include "feeds/ChannelStripView.h"
#include "feeds/HomeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ScrollView.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QPushButton>
#include <QTest>

namespace {
// This overload reads what the buttons show and the next one what the models hold, so both can be
// compared with the same expected list.
QStringList titles(const QList<QPushButton*>& buttons)
{
    QStringList list;
    for (QPushButton* button : buttons)
        list.append(button->text());
    return list;
}

QStringList titles(const QList<ChannelModel>& channels)
{
    QStringList list;
    for (const ChannelModel& channel : channels)
        list.append(channel.toolbar_title.text());
    return list;
}

// The page notices among what was posted, in order.
QStringList pageNotices(const QStringList& posted)
{
    // Drops unrelated names, so a test can compare the result with an exact list. The prefix
    // covers each page's own load notice, such as "firstTouchLoadRecomment" and
    // "firstTouchLoadHomePage11".
    QStringList notices;
    for (const QString& name : posted)
        if (name == QLatin1String("removeVedioPlayer") || name.startsWith("firstTouchLoad")
            || name == QLatin1String("cleanFocuseData"))
            notices.append(name);
    return notices;
}

// The first four titles agree in both lists, but "关注" is at position 5 here and at position 4 in
// the server's list. A test that uses position 4 for it therefore needs the server's list to be
// in.
const QStringList defaultTitles{"推荐", "热门", "足球", "篮球", "极限", "关注", "美女", "其他"};
const QStringList serverTitles{"推荐", "热门", "足球", "篮球", "关注", "跑步", "健身", "极限", "美女", "其他"};
}

// Each test creates its own HomeTab. Only relaunch() starts the app again within a test, and that
// is how the stored channel list is examined.
class HomeShellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFreshInstallShowsTheDefaultsThenTheServersList()
    {
        HomeTab tab;
        tab.launch();
        HomeViewController* home = tab.home();
        ChannelStripView* strip = home->navView();
        // Everything up to waitForHome() describes the screen built from the defaults.
        QCOMPARE(titles(strip->channelButtons()), defaultTitles);
        QCOMPARE(strip->selectedPosition(), 1);
        QCOMPARE(strip->channelButtons().at(1)->property("selectedLook").toBool(), true);
        QCOMPARE(strip->channelButtons().at(0)->x(), 15);
        // Buttons begin at 15 and stand 30 apart. If the first is 40 wide, the second starts at 15
        // + 40 + 30 = 85.
        QCOMPARE(strip->channelButtons().at(1)->x(), 15 + strip->channelButtons().at(0)->width() + 30);
        // index() follows the number of channels, not the selected one: 8 for the defaults, 10
        // once the server's list is in.
        QCOMPARE(home->index(), 8);
        // Position 1 on a screen 375 wide puts the pager at 375, and eight pages make its content
        // 3000 wide.
        QCOMPARE(tab.pager()->contentOffset(), QPointF(375, 0));
        QCOMPARE(tab.pager()->contentSize().width(), 8 * 375.0);
        QCOMPARE(home->currentPageName(), QString("热门"));

        QVERIFY(tab.waitForHome());
        QCOMPARE(tab.server().count("gethomepagetoolbar"), 1);
        const QVariantMap envelope = tab.server().last("gethomepagetoolbar")->envelope;
        // Nobody is signed in, so the request carries no token.
        QVERIFY(!envelope.value("base").toMap().contains("lumeko_token"));
        QVERIFY(!envelope.contains("info"));
        QCOMPARE(titles(strip->channelButtons()), serverTitles);
        QCOMPARE(titles(home->homePageToolModelData()), serverTitles);
        QCOMPARE(home->index(), 10);
        // The selection stays on "热门" although the strip was rebuilt with more buttons.
        QCOMPARE(strip->selectedPosition(), 1);
        QCOMPARE(titles(ChannelList::stored()), serverTitles);
        QCOMPARE(ChannelList::stored().at(4).toolbar_command.text(), QString("homepageattention"));
        // The following feed and a page per other channel stand at their positions.
        QCOMPARE(home->pages().channelPages().size(), 7);
        QCOMPARE(home->pages().following()->x(), 4 * 375);
        QCOMPARE(home->pages().channelPages().first().loadDataTag, QString("11"));

        // The next launch shows the stored list before any reply.
        tab.server().holdNextAnswer("gethomepagetoolbar");
        tab.relaunch();
        QCOMPARE(titles(tab.home()->navView()->channelButtons()), serverTitles);
        tab.server().releaseHeld("gethomepagetoolbar");
        // The count covers both launches.
        QVERIFY(tab.harness.waitForReplies("gethomepagetoolbar", 2));
    }

    void aChannelListThatIsNoListKeepsTheStoredOne()
    {
        HomeTab tab;
        tab.launch();
        QVERIFY(tab.waitForHome());
        // Sends a text where a list is expected, in a reply that otherwise reports success.
        tab.server().overrideCommand("gethomepagetoolbar", [](const QVariantMap&) {
            return CommandReply::ok(QVariantMap{{"toolbar_result", "推荐,热门"}});
        });
        tab.relaunch();
        QVERIFY(tab.harness.waitForReplies("gethomepagetoolbar", 2));
        // The stored list, the buttons and the strip's own data are checked one by one, since a
        // bad reply could damage one and leave the others.
        QCOMPARE(titles(ChannelList::stored()), serverTitles);
        QCOMPARE(titles(tab.home()->navView()->channelButtons()), serverTitles);
        QCOMPARE(titles(tab.home()->navView()->scrollData()), serverTitles);
        // Said as any reply without its record is; the buttons stay.
        QCOMPARE(tab.alertTexts(), QStringList{"服务器返回的数据无法识别"});
        // The first alert is closed so that the texts read after the next relaunch are those of
        // the refusal alone.
        QVERIFY(tab.driver().tapAlertButton("确定"));
        // A refusal says why; the buttons stay.
        tab.server().overrideCommand("gethomepagetoolbar",
                                     [](const QVariantMap&) { return CommandReply::fail("频道加载失败"); });
        tab.relaunch();
        QVERIFY(tab.harness.waitForReplies("gethomepagetoolbar", 3));
        QCOMPARE(tab.alertTexts(), QStringList{"频道加载失败"});
        QCOMPARE(titles(tab.home()->navView()->channelButtons()), serverTitles);
        QCOMPARE(titles(ChannelList::stored()), serverTitles);
    }

    void tapsAndSwipesTellThePages_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("gesture");
        // For a tap this is the channel's position; for a swipe it is the distance in pages from
        // "热门" at position 1. So -1 ends at 0, 1 ends at 2, and 0.2 is too short and falls back to
        // 1.
        QTest::addColumn<qreal>("amount");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("position");
        // Expected first in every row: the player is removed before the page is told to load. This
        // also holds when the page shown is tapped again or a swipe falls back.
        const QString remove = "removeVedioPlayer";
        QTest::newRow("tap 推荐") << false << "tap" << 0.0 << QStringList{remove, "firstTouchLoadRecomment"} << "推荐"
                                  << 0;
        QTest::newRow("tap 热门 again") << false << "tap" << 1.0 << QStringList{remove, "firstTouchLoadHomePage1"}
                                        << "热门" << 1;
        QTest::newRow("tap 足球") << false << "tap" << 2.0 << QStringList{remove, "firstTouchLoadHomePage11"} << "足球"
                                  << 2;
        // The only row with a session, since without one this channel asks for a login instead of
        // opening.
        QTest::newRow("tap 关注 signed in")
            << true << "tap" << 4.0 << QStringList{remove, "firstTouchLoadAttention"} << "关注" << 4;
        QTest::newRow("swipe to 推荐") << false << "swipe" << -1.0 << QStringList{remove, "firstTouchLoadRecomment"}
                                       << "推荐" << 0;
        QTest::newRow("swipe to 足球") << false << "swipe" << 1.0 << QStringList{remove, "firstTouchLoadHomePage11"}
                                       << "足球" << 2;
        QTest::newRow("swipe back to 热门")
            << false << "swipe" << 0.2 << QStringList{remove, "firstTouchLoadHomePage1"} << "热门" << 1;
    }
    void tapsAndSwipesTellThePages()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, gesture);
        QFETCH(qreal, amount);
        HomeTab tab;
        if (signedIn)
            tab.harness.signIn();
        tab.launch();
        QVERIFY(tab.waitForHome());
        // Throws away what the launch itself posted, so only the gesture's notices are compared.
        tab.takePosted();
        if (gesture == QLatin1String("tap"))
            QVERIFY(tab.tapChannel(int(amount)));
        else
            tab.swipePager(amount);
        QTEST(pageNotices(tab.takePosted()), "posted");
        QTEST(tab.home()->currentPageName(), "page");
        QFETCH(int, position);
        QCOMPARE(tab.home()->currentPosition(), position);
        QCOMPARE(tab.home()->navView()->selectedPosition(), position);
        // The pager must rest exactly on a page: position 2 means an offset of 750.
        QCOMPARE(tab.home()->collectionContentOffset(), position * 375.0);
    }

    void theFollowingPageNeedsASession()
    {
        HomeTab tab;
        tab.launch();
        QVERIFY(tab.waitForHome());
        tab.takePosted();
        QVERIFY(tab.tapChannel(4));
        QVERIFY(tab.loginPresented());
        // The player is removed even though the page does not change, but no page is told to load.
        // Selection, name and position all stay with "热门".
        QCOMPARE(pageNotices(tab.takePosted()), QStringList{"removeVedioPlayer"});
        QCOMPARE(tab.home()->navView()->selectedPosition(), 1);
        QCOMPARE(tab.home()->currentPageName(), QString("热门"));
        QCOMPARE(tab.home()->currentPosition(), 1);
        // The login has to go before the strip can be tapped again.
        tab.dismissPresented();

        // From 篮球 a swipe onto 关注 jumps back and asks for a login.
        QVERIFY(tab.tapChannel(3));
        // The channel's loading sign takes the next touch; the swipe comes once the page is in.
        QVERIFY(tab.harness.waitForReplies("getvideobykindtag"));
        tab.harness.settle();
        // Clears the notices of the tap on "篮球", so that the swipe is judged by its own.
        tab.takePosted();
        // One page on from position 3 is position 4, the following page. The checks below expect
        // the pager back at 3.
        tab.swipePager(1);
        QVERIFY(tab.loginPresented());
        QCOMPARE(pageNotices(tab.takePosted()), QStringList{"removeVedioPlayer"});
        QCOMPARE(tab.home()->currentPosition(), 3);
        QCOMPARE(tab.home()->currentPageName(), QString("篮球"));
    }

    void logoutReturnsToTheHotPage()
    {
        HomeTab tab;
        tab.harness.signIn();
        tab.launch();
        QVERIFY(tab.waitForHome());
        QVERIFY(tab.tapChannel(4));
        QCOMPARE(tab.home()->currentPageName(), QString("关注"));
        tab.takePosted();
        // The checks follow the post without a wait, so the move back has to be complete when
        // post() returns.
        NotificationCenter::shared().post("loginOutTomine");
        // Only the cleaning notice is sent. The hot page comes back into view without being told
        // to load again.
        QCOMPARE(pageNotices(tab.takePosted()), QStringList{"cleanFocuseData"});
        QCOMPARE(tab.home()->currentPosition(), 1);
        QCOMPARE(tab.home()->navView()->selectedPosition(), 1);
        QCOMPARE(tab.home()->currentPageName(), QString("热门"));
        QCOMPARE(tab.home()->collectionContentOffset(), 375.0);
    }

    void beforeTheFirstListOnlyTheFixedPagesAnswer()
    {
        HomeTab tab;
        // Held before launch(), which sends the request, so the whole middle part of the test runs
        // on the default channels.
        tab.server().holdNextAnswer("gethomepagetoolbar");
        tab.launch();
        tab.takePosted();
        QVERIFY(tab.tapChannel(0));
        QCOMPARE(pageNotices(tab.takePosted()), (QStringList{"removeVedioPlayer", "firstTouchLoadRecomment"}));
        QCOMPARE(tab.home()->currentPageName(), QString("推荐"));
        // "篮球" is visible among the defaults, but its page does not answer yet: the player is
        // removed, while name and position stay with "推荐".
        QVERIFY(tab.tapChannel(3));
        QCOMPARE(pageNotices(tab.takePosted()), QStringList{"removeVedioPlayer"});
        QCOMPARE(tab.home()->currentPageName(), QString("推荐"));
        QCOMPARE(tab.home()->currentPosition(), 0);
        // After the server's list this notification moves to the following page; before it,
        // nothing moves.
        NotificationCenter::shared().post("Makepresent");
        QCOMPARE(tab.home()->currentPosition(), 0);
        // Logging out works without the server's list, because "热门" is one of the fixed pages.
        NotificationCenter::shared().post("loginOutTomine");
        QCOMPARE(tab.home()->currentPosition(), 1);
        QCOMPARE(tab.home()->currentPageName(), QString("热门"));
        // The held reply is let go and awaited, so the request is answered before the test ends.
        tab.server().releaseHeld("gethomepagetoolbar");
        QVERIFY(tab.harness.waitForReplies("gethomepagetoolbar"));
    }

    void afterPublishingTheFollowingPageShows()
    {
        HomeTab tab;
        tab.harness.signIn();
        tab.launch();
        QVERIFY(tab.waitForHome());
        tab.takePosted();
        NotificationCenter::shared().post("Makepresent");
        // Neither a load notice nor the one that removes the player is sent on this path, unlike
        // for a tap on the same channel.
        QCOMPARE(pageNotices(tab.takePosted()), QStringList());
        QCOMPARE(tab.home()->currentPosition(), 4);
        QCOMPARE(tab.home()->currentPageName(), QString("关注"));
        QCOMPARE(tab.home()->navView()->selectedPosition(), 4);
        // The hot page must give up scrolling to the top once another page is in view.
        QVERIFY(tab.home()->pages().hotPage()->scrollsToTop() == false);
    }

    void tappingHomeAgainReloadsTheHotPage()
    {
        HomeTab tab;
        tab.launch();
        QVERIFY(tab.waitForHome());
        NotificationCenter::shared().post("RefreshHomePage");
        // The launch already loaded the hot page once, so the second reply is the reload. Page "0"
        // shows that it starts from the beginning and does not fetch a further page.
        QVERIFY(tab.harness.waitForReplies("homepagehot", 2));
        QCOMPARE(tab.server().last("homepagehot")->envelope.value("info").toMap().value("page_index").toString(),
                 QString("0"));
    }

    void theStripNeverScrollsBelowZero()
    {
        HomeTab tab(QSize(320, 480));
        tab.launch();
        QVERIFY(tab.waitForHome());
        ChannelStripView* strip = tab.home()->navView();
        // The last title is out of sight until the row is scrolled.
        strip->navBarScroll()->setContentOffset(strip->navBarScroll()->maximumOffset());
        QVERIFY(tab.tapChannel(9));
        // The furthest the row can go: with titles 600 wide in a strip of 276, the offset is 324.
        QCOMPARE(strip->navBarScroll()->contentOffset().x(), strip->contentWidth() - strip->navBarScroll()->width());
        // Back on a title whose right neighbour fits, the row returns to its start.
        strip->selectChannel(1);
        QCOMPARE(strip->navBarScroll()->contentOffset().x(), 0.0);
        // The strip leaves 44 points of the screen's width free, which gives 276 on this screen.
        QCOMPARE(strip->navBarScroll()->width(), 320 - 44);
    }

    // A list of three channels is narrower than the strip: no title moves it off its start.
    void aNarrowStripStaysAtItsStart()
    {
        HomeTab tab(QSize(320, 480));
        // Runs on the server's replies and changes only those that hold a channel list; the others
        // pass through untouched. It is set before launch(), so the first list is already cut to
        // "推荐", "热门" and "足球". The reply is const, so a changed copy is returned.
        tab.server().setReplyFilter([](const QVariantMap& reply) {
            QVariantMap data = reply.value("data").toMap();
            if (!data.contains("toolbar_result"))
                return reply;
            data.insert("toolbar_result", data.value("toolbar_result").toList().mid(0, 3));
            QVariantMap narrowed = reply;
            narrowed.insert("data", data);
            return narrowed;
        });
        tab.launch();
        QVERIFY(tab.waitForHome());
        ChannelStripView* strip = tab.home()->navView();
        QCOMPARE(strip->channelButtons().size(), 3);
        // The test means something only if the titles really are narrower than the strip, so that
        // is checked first.
        QVERIFY(strip->contentWidth() < strip->navBarScroll()->width());
        // Walks down from the last title to the first and then jumps back to the last, so the
        // offset is tested in both directions.
        for (const int position : {2, 1, 0, 2}) {
            QVERIFY(tab.tapChannel(position));
            QCOMPARE(strip->navBarScroll()->contentOffset().x(), 0.0);
        }
    }
};

LUMEKO_TEST(HomeShellTest)
#include "HomeShellTest.moc"
