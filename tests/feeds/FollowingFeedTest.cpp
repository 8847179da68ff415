/*
 * Drives the followed-people feed of the home screen through simulated touches against the
 * in-process dev server, and checks what is requested, shown and opened. The FollowingFeed fixture
 * signs in, launches the home tab and finds the page; open() then taps the channel and waits for
 * the feed's reply, after which the tests read items, rows and the player. Server replies are
 * replaced with overrides where a test needs exact rows or a refusal. The order is fixed:
 * construct, check ok, open, then look at the list. Request counts run on from the launch, so a
 * wait for a second reply includes the one that open() waited for.
 */
#include "feeds/ChannelStripView.h"
#include "feeds/FollowingFeedCell.h"
#include "feeds/FollowingFeedViewController.h"
#include "feeds/HomeViewController.h"
#include "people/PersonHomePageViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/FakeMediaEngine.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "playback/DetailPlayerHost.h"
#include "playback/InlinePlayerView.h"
#include "playback/VideoDetailNoDataView.h"
#include "playback/VideoDetailViewController.h"
#include "playback/VideoSharePanelView.h"
#include "shared/QuestionTableViewCell.h"
#include "tests/feeds/HomeTab.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Signing in with this number gives a feed whose first page is empty without any override, which
// the empty-page test relies on.
const QString coachPhone = QStringLiteral("13900139000");

// Answers page_index "0" with the given items and any other page with an empty list, so paging
// ends after one page. The lambda holds its own copy of the list, because the handler is called
// after the caller's argument may be gone. The index is compared as a string, the form in which
// the feed sends it.
DevServer::Handler firstPageOf(const QVariantList& items)
{
    return [items](const QVariantMap& env) {
        const bool first = env.value("info").toMap().value("page_index") == QVariant("0");
        return CommandReply::ok(QVariantMap{{"page_result", first ? items : QVariantList{}}});
    };
}

// Holds one launched app per test. QVERIFY leaves a test function early on failure, so the cleanup
// sits in the destructor, where it runs on that path too.
struct FollowingFeed {
    // The order matters: the fake media engine, the session and the override have to be in place
    // before launch() starts the app. An empty phone skips the sign-in, and an empty handler
    // leaves the server's own feed reply in use.
    explicit FollowingFeed(const QString& phone = QStringLiteral("13800138000"), DevServer::Handler feed = {},
                           QSize screen = QSize(375, 667))
        : tab(screen)
    {
        FakeMediaEngine::install();
        if (!phone.isEmpty())
            tab.harness.signIn(phone);
        if (feed)
            tab.server().overrideCommand("homepageattention", std::move(feed));
        tab.launch();
        ok = tab.waitForHome();
        // Becomes null when the page at that place is of another class; open() then returns false
        // instead of using it.
        page = qobject_cast<FollowingFeedViewController*>(tab.home()->pages().following());
    }
    ~FollowingFeed() { FakeMediaEngine::uninstall(); }
    // Taps "关注" in the channel strip. On a narrow screen its button lies beyond the edge, and
    // the strip is dragged left first, as a finger would.
    bool open()
    {
        if (!page)
            return false;
        // In the server's channel list this channel stands at position 4. value() gives null when
        // the list is shorter, and the text is compared as well, so a changed channel order fails
        // here instead of opening another page.
        QPushButton* following = tab.home()->navView()->channelButtons().value(4);
        QWidget* window = tab.window();
        if (!following || following->text() != QStringLiteral("关注"))
            return false;
        // The strip ends before the channel editor's button, and fades out over its last points.
        auto* strip = tab.home()->navView()->findChild<ScrollView*>("navBarScroll");
        if (!strip)
            return false;
        const auto centre = [&]() { return following->mapTo(strip, following->rect().center()); };
        // A centre within 40 points of the strip's right edge counts as out of reach. The drag is
        // as long as the distance from the button's centre to the middle of the strip. With a
        // strip 276 wide and a centre at 300, 300 is past 236, so the finger moves 300 - 138 = 162
        // points to the left.
        if (centre().x() >= strip->width() - 40) {
            const QPoint from = strip->mapTo(window, strip->rect().center());
            tab.driver().drag(from, from - QPoint(centre().x() - strip->width() / 2, 0), 8);
            tab.finishTransitions();
        }
        if (!tab.driver().tap(following))
            return false;
        tab.finishTransitions();
        // Success means the feed command has been answered, so callers can read the items straight
        // away.
        return tab.harness.waitForReplies("homepageattention");
    }
    TableView* table() const { return page->focusTable(); }
    // Each feed item is a section with a single row 0. The row is scrolled to the top first so
    // that it has a cell, which undoes a position set earlier with putRowAt(). The result is null
    // when the row is of another kind than Cell, and that is how tests check the kind of a row.
    template <class Cell> Cell* cell(int section)
    {
        table()->scrollToRow(IndexPath(section, 0), TableView::ScrollPosition::Top, false);
        return qobject_cast<Cell*>(table()->cellForRow(IndexPath(section, 0)));
    }
    ViewController* top() const { return tab.home()->navigationController()->topViewController(); }
    // Puts the top of the row of `section` at `y` in the page.
    void putRowAt(int section, qreal y)
    {
        // Raising the offset moves rows up, so the difference is added. A row now at 300 that
        // should be at 100 raises the offset by 200.
        const qreal now = table()->rectForRowInParent(IndexPath(section, 0)).top();
        table()->setContentOffset(table()->contentOffset() + QPointF(0, now - y));
    }

    HomeTab tab;
    // The result of waiting for the home screen. Tests check it before they touch page.
    bool ok = false;
    // Points into the screens that tab keeps alive; the fixture does not own it.
    FollowingFeedViewController* page = nullptr;
};

// A window point on the first row (a video) of the feed scrolled to its top: its description,
// the avatar, the video area, or the gap above the row.
QPoint startPoint(FollowingFeed& f, const QString& where)
{
    // Takes the cell as it stands and does not scroll, so the list must still be at its top.
    // Without a cell the function returns a null point, which callers check before they touch the
    // screen.
    auto* cell = qobject_cast<FollowingFeedCell*>(f.table()->cellForRow(IndexPath(0, 0)));
    if (!cell)
        return {};
    QWidget* window = f.tab.window();
    if (where == QLatin1String("gap")) {
        const QRectF row = f.table()->rectForRowInParent(IndexPath(0, 0));
        // Four points above the row's top edge, converted from the coordinates of the list's
        // parent, in which rectForRowInParent() measures.
        return f.table()->parentWidget()->mapTo(window, QPoint(int(row.center().x()), int(row.top()) - 4));
    }
    // Any name other than "gap", "row text" and "avatar" ends up at the video view, so a misspelt
    // name in a data table would quietly test the video area.
    QWidget* widget = where == QLatin1String("row text") ? static_cast<QWidget*>(cell->descriptionLabel())
        : where == QLatin1String("avatar")               ? static_cast<QWidget*>(cell->avatar())
                                                         : cell->videoView();
    return widget->mapTo(window, widget->rect().center());
}

// The names must be the ones startPoint() tells apart. Each also serves as the tag of its row in
// the test output.
void addStartPoints()
{
    QTest::addColumn<QString>("where");
    for (const char* where : {"row text", "avatar", "video", "gap"})
        QTest::newRow(where) << QString::fromLatin1(where);
}
}

// Slots ending in _data fill the table for the slot of the same name, which then runs once per
// row. Each test builds its own FollowingFeed, so a test can replace replies or log out without
// preparing the app for the next one.
class FollowingFeedTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signedOutNothingIsSent()
    {
        // The braces are needed: with round brackets this line would declare a function instead of
        // creating the fixture.
        FollowingFeed f{QString()};
        QVERIFY(f.ok);
        // The refresh is called directly because a signed-out tap on the channel brings up the
        // login and never reaches the page.
        f.page->refreshCurrentPage();
        f.tab.harness.settle();
        QCOMPARE(f.tab.server().count("homepageattention"), 0);
        QVERIFY(f.page->items().isEmpty());
        // The notice about following nobody stays hidden as well: a signed-out user has no list
        // that could be empty.
        QVERIFY(f.page->noDataView()->isHidden());
        QVERIFY(f.table()->refreshFooter()->isHidden());
    }

    // The narrow size also makes open() deal with a channel button that may lie beyond the strip's
    // edge. grabs() uses the same two sizes.
    void anEmptyFirstPageSaysSo_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("375x667") << QSize(375, 667);
        QTest::newRow("320x480") << QSize(320, 480);
    }
    void anEmptyFirstPageSaysSo()
    {
        QFETCH(QSize, screen);
        FollowingFeed f(coachPhone, {}, screen);
        QVERIFY(f.ok);
        QVERIFY(f.open());
        QVERIFY(f.page->items().isEmpty());
        QVERIFY(!f.page->noDataView()->isHidden());
        QCOMPARE(f.page->noDataView()->textLabel()->text(), QString("你还没有关注别人,快去发现有趣的人吧"));
        // The size is part of the name, so the two rows of the table do not share one picture
        // name.
        TestHarness::grab(f.tab.window(),
                          QString("following-feed-empty-%1x%2").arg(screen.width()).arg(screen.height()));
    }

    void showsFollowedVideosAndQuestionsAndPages()
    {
        FollowingFeed f;
        QVERIFY(f.ok);
        QVERIFY(f.open());
        const auto request = f.tab.server().last("homepageattention")->envelope;
        // The whole info map is compared, so an extra key in the request fails the test too. Both
        // values are strings.
        QCOMPARE(request.value("info").toMap(), (QVariantMap{{"page_size", "20"}, {"page_index", "0"}}));
        QVERIFY(!request.value("base").toMap().value("lumeko_token").toString().isEmpty());
        // A full first page, matching the requested page_size of "20". The search below and the
        // check for a longer list after paging both build on this number.
        QCOMPARE(f.page->items().size(), 20);
        QVERIFY(f.page->noDataView()->isHidden());
        auto* video = f.cell<FollowingFeedCell>(0);
        QVERIFY(video);
        QCOMPARE(video->nameLabel()->text(), f.page->items()[0]->user_name.text());
        // The newest answer of those followed shows as a question row where its time puts it.
        int firstAnswer = 0;
        // Type "3" marks a question item. The bound keeps the index inside the 20 items just
        // checked, and a result of 20 means that none was found.
        while (firstAnswer < 20 && f.page->items()[firstAnswer]->element_type.text() != QLatin1String("3"))
            ++firstAnswer;
        QVERIFY(firstAnswer < 20);
        auto* question = f.cell<QuestionTableViewCell>(firstAnswer);
        QVERIFY(question);
        // The question row writes this number out in full, whereas the video row's like button
        // shortens 100000 to "10.0万".
        QCOMPARE(question->numberLabel()->text(), QString("围观：100000"));

        // Pull-ups, as a finger makes them, until the footer asks for the next page.
        const QRect list(f.table()->mapTo(f.tab.window(), QPoint(0, 0)), f.table()->size());
        // Both ends stay 40 points inside the list, so each pull covers the list's height less 80
        // and never starts on its border.
        const QPoint low(list.center().x(), list.bottom() - 40);
        const QPoint high(list.center().x(), list.top() + 40);
        // The pull-up is the request for the second page, whatever other request comes first.
        const auto askedForTheSecondPage = [&f]() {
            const auto requests = f.tab.server().received("homepageattention");
            return std::any_of(requests.begin(), requests.end(), [](const ReceivedRequest& r) {
                return r.envelope.value("info").toMap().value("page_index") == QVariant("1");
            });
        };
        // The condition is tested before each pull, so the pulling stops as soon as page "1" has
        // been asked for. The limit of 80 ends the loop if the footer never asks. After each pull
        // the spring time is run off, so the next one starts on a list at rest.
        for (int i = 0; i < 80 && !askedForTheSecondPage(); ++i) {
            f.tab.driver().drag(low, high);
            f.tab.harness.advance(ScrollView::springMs);
            f.tab.harness.settle();
        }
        QVERIFY(askedForTheSecondPage());
        // Waits for as many replies as there have been requests, so the second page's reply is in
        // before the items are counted, however many requests came before it.
        QVERIFY(f.tab.harness.waitForReplies("homepageattention", f.tab.server().count("homepageattention")));
        // More than 20 proves that the second page was added to the first and did not replace it.
        // Page numbers start at zero, so the second page is 1.
        QVERIFY(f.page->items().size() > 20);
        QCOMPARE(f.page->pageIndex(), 1);
    }

    void aRefusedPageShowsTheServersTextAndKeepsNoStaleRows()
    {
        FollowingFeed f;
        QVERIFY(f.ok);
        QVERIFY(f.open());
        // Replaced only after open(), so the refusal meets a list that already has rows to clear.
        // The wait for 2 replies counts the first page and this refusal.
        f.tab.server().overrideCommand("homepageattention",
                                       [](const QVariantMap&) { return CommandReply::fail("关注列表维护中"); });
        f.page->refreshCurrentPage();
        QVERIFY(f.tab.harness.waitForReplies("homepageattention", 2));
        QCOMPARE(f.tab.alertTexts(), QStringList{"关注列表维护中"});
        QVERIFY(f.page->items().isEmpty());
        QCOMPARE(f.table()->numberOfSections(), 0);
        // The alert centre is shared by the whole process, so an alert left standing would still
        // be there when the next test runs.
        AlertCenter::shared().dismissAll();
    }

    void likeReloadsWithTheCountChanged()
    {
        FollowingFeed f;
        QVERIFY(f.ok);
        QVERIFY(f.open());
        // Keeps hold of the item itself. The check after the reply reads the same object again, so
        // the new count has to be written into it.
        const auto item = f.page->items()[0];
        const qint64 before = item->praise_count.integerValue();
        auto* cell = f.cell<FollowingFeedCell>(0);
        QVERIFY(f.tab.driver().tap(cell->toolButton(FollowingFeedCell::LikeTag)));
        QVERIFY(f.tab.harness.waitForReplies("praisevideodo"));
        QCOMPARE(f.tab.server().last("praisevideodo")->envelope.value("info").toMap().value("action_mark"),
                 QVariant("true"));
        QCOMPARE(item->praise_count.integerValue(), before + 1);
        // Fetched again, since the reload may have given the row another cell.
        cell = f.cell<FollowingFeedCell>(0);
        QCOMPARE(cell->toolButton(FollowingFeedCell::LikeTag)->text(),
                 FollowingFeedCell::countText(QString::number(before + 1)));
        // The button has to accept taps again once the reply is in.
        QVERIFY(cell->toolButton(FollowingFeedCell::LikeTag)->isEnabled());
    }

    // The share panel offers deleting the video only when it is the user's own; deleting asks
    // the server for that video.
    void shareOffersDeletingOnlyTheUsersOwnVideo_data()
    {
        QTest::addColumn<bool>("own");
        QTest::newRow("own video") << true;
        QTest::newRow("someone else's") << false;
    }
    void shareOffersDeletingOnlyTheUsersOwnVideo()
    {
        QFETCH(bool, own);
        FollowingFeed f;
        QVERIFY(f.ok);
        // The user's id is read from the server's data by phone number, which must be the number
        // the fixture signs in with by default.
        const QString me = f.tab.server().data().userWhere("mobile_number", "13800138000")->value("user_id").toString();
        // Set here and not through the constructor, because the row needs an id from the server
        // that the fixture creates. It still has to come before open(), which waits for the feed's
        // reply.
        f.tab.server().overrideCommand("homepageattention",
                                       firstPageOf({QVariantMap{{"element_type", "1"},
                                                                {"video_id", "32009"},
                                                                {"user_id", own ? me : QStringLiteral("someone-else")},
                                                                {"user_name", "陈跑跑"},
                                                                {"video_note", "晨跑"}}}));
        QVERIFY(f.open());
        auto* cell = f.cell<FollowingFeedCell>(0);
        QVERIFY(cell);
        QVERIFY(f.tab.driver().tap(cell->toolButton(FollowingFeedCell::ShareTag)));
        VideoSharePanelView* panel = f.page->shareView();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->videoDetailModel().video_id.text(), QString("32009"));
        QCOMPARE(ScreenDriver::isShown(panel->deleteButton()), own);
        // For someone else's video the test ends here, as there is no delete button to tap.
        if (!own)
            return;
        QVERIFY(f.tab.driver().tap(panel->deleteButton()));
        QVERIFY(f.tab.harness.waitForReplies("deletevideo"));
        QCOMPARE(f.tab.server().last("deletevideo")->envelope.value("info").toMap(),
                 (QVariantMap{{"video_id", "32009"}}));
    }

    void rowTapsOpenTheirPages()
    {
        FollowingFeed f;
        QVERIFY(f.ok);
        QVERIFY(f.open());
        auto* cell = f.cell<FollowingFeedCell>(0);
        QVERIFY(f.tab.driver().tap(cell->toolButton(FollowingFeedCell::CommentsTag)));
        f.tab.finishTransitions();
        QVERIFY(qobject_cast<VideoDetailViewController*>(f.top()));
        // The tap on the comments button must not count as a like too.
        QCOMPARE(f.tab.server().count("praisevideodo"), 0);
    }

    void questionRows()
    {
        // Two questions that differ in what a tap can do: the first has an id and is marked
        // private, the second has no id at all.
        QVariantList items{QVariantMap{{"element_type", "3"},
                                       {"question_id", "51001"},
                                       {"question_text", "有编号"},
                                       {"question_private", "1"}},
                           QVariantMap{{"element_type", "3"}, {"question_text", "没有编号"}}};
        FollowingFeed f(QStringLiteral("13800138000"), firstPageOf(items));
        QVERIFY(f.ok);
        QVERIFY(f.open());
        // The feed's rows never show the lock, a private question's neither.
        for (int section : {0, 1})
            QVERIFY(!ScreenDriver::isShown(f.cell<QuestionTableViewCell>(section)->privateOrPuImage()));
        // The row without an id goes first because it only raises an alert and leaves the feed on
        // top. The alert is dismissed before the other row is tapped, and that tap leaves the
        // feed.
        auto* noId = f.cell<QuestionTableViewCell>(1);
        QVERIFY(f.tab.driver().tap(noId->iconImage()));
        QCOMPARE(f.tab.alertTexts(), QStringList{FollowingFeedViewController::noQuestionText});
        AlertCenter::shared().dismissAll();
        auto* withId = f.cell<QuestionTableViewCell>(0);
        QVERIFY(f.tab.driver().tap(withId->iconImage()));
        f.tab.finishTransitions();
        // Compared by class name, so the test does not need that page's header.
        QCOMPARE(f.top()->metaObject()->className(), "QuestionDetailViewController");
        QVERIFY(f.tab.harness.waitForReplies("getquestioninfo"));
        QCOMPARE(f.tab.server().last("getquestioninfo")->envelope.value("info").toMap().value("question_id").toString(),
                 QString("51001"));
    }

    // Wherever a finger starts on the feed, moving it the drag distance scrolls the list (up, or
    // down into a pull at the top) and nothing opens or plays.
    void aDragScrollsWhereverItStarts_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("dy");
        // Four starting points in two directions give eight rows. A negative dy moves the finger
        // up, a positive one pulls the list down from its top.
        for (const char* where : {"row text", "avatar", "video", "gap"}) {
            QTest::newRow(qPrintable(QString("%1, up").arg(where))) << QString::fromLatin1(where) << -150;
            QTest::newRow(qPrintable(QString("%1, pull").arg(where))) << QString::fromLatin1(where) << 120;
        }
    }
    void aDragScrollsWhereverItStarts()
    {
        QFETCH(QString, where);
        QFETCH(int, dy);
        FollowingFeed f;
        QVERIFY(f.ok);
        QVERIFY(f.open());
        const QPoint from = startPoint(f, where);
        QVERIFY(!from.isNull());
        const qreal before = f.table()->contentOffset().y();
        // One driver is kept for the whole gesture, so the press, the moves and the release belong
        // to the same finger.
        ScreenDriver driver = f.tab.driver();
        driver.press(from);
        driver.moveTo(from + QPoint(0, dy), 10);
        // Positive when the content went down. A drag of -150 raises the offset by 150, so moved
        // is -150; a pull of 120 lowers it by 60, so moved is 60. It is measured while the finger
        // is still down, before the list can spring back.
        const qreal moved = before - f.table()->contentOffset().y();
        // Past the top the list follows the finger at half the speed.
        const qreal expected = dy > 0 ? dy / 2.0 : dy;
        QVERIFY2(qAbs(moved - expected) <= 1, qPrintable(QString("moved %1, expected %2").arg(moved).arg(expected)));
        driver.release();
        f.tab.harness.advance(ScrollView::springMs);
        f.tab.finishTransitions();
        // Home still on top, no player and no play count sent: the release was not taken as a tap
        // on whatever lay under the finger.
        QCOMPARE(f.top(), static_cast<ViewController*>(f.tab.home()));
        QVERIFY(!f.page->playerHost()->player());
        QCOMPARE(f.tab.server().count("addvideoplaycount"), 0);
    }

    // A press lifted in place at the same points: the description opens the video, the avatar
    // the uploader, the video area plays, and the gap does nothing.
    void aTapActsWhereItLands_data() { addStartPoints(); }
    void aTapActsWhereItLands()
    {
        QFETCH(QString, where);
        FollowingFeed f;
        QVERIFY(f.ok);
        QVERIFY(f.open());
        const auto item = f.page->items().first();
        // The "row text" case needs a description to land on, so an item without one is ruled out
        // before the tap.
        QVERIFY(!item->video_note.text().isEmpty());
        const QPoint at = startPoint(f, where);
        QVERIFY(!at.isNull());
        f.tab.driver().tapAt(at);
        f.tab.finishTransitions();
        ViewController* top = f.top();
        // Null unless the uploader's page is on top, so it is used only in the avatar case.
        auto* page = qobject_cast<PersonHomePageViewController*>(top);
        if (where == "row text")
            QVERIFY(qobject_cast<VideoDetailViewController*>(top));
        else if (where == "avatar")
            QVERIFY(page && page->userId() == item->user_id.text());
        else
            QCOMPARE(top, static_cast<ViewController*>(f.tab.home()));
        // Holds for all four points: only the video area may leave a player behind.
        QCOMPARE(bool(f.page->playerHost()->player()), where == "video");
        if (where == "video")
            QVERIFY(f.tab.harness.waitForReplies("addvideoplaycount"));
        else
            QCOMPARE(f.tab.server().count("addvideoplaycount"), 0);
    }

    void thePlayerStaysWithItsRowUpToTheEdges()
    {
        FollowingFeed f;
        QVERIFY(f.ok);
        QVERIFY(f.open());
        const int w = f.tab.window()->width();
        // cell() scrolls the row to the top of the list, so it has to come before putRowAt(),
        // which sets the place that counts.
        auto* cell = f.cell<FollowingFeedCell>(2);
        f.putRowAt(2, 100);
        QVERIFY(f.tab.driver().tap(cell->videoView()));
        QVERIFY(f.page->playerHost()->player());
        QVERIFY(f.tab.harness.waitForReplies("addvideoplaycount"));

        // The upper limit follows from the window's width. In a window 375 wide the row's top may
        // go up to 64 - 375 = -311 with the player still there, and at -312 the player is gone.
        f.putRowAt(2, 64 - w);
        QVERIFY(f.page->playerHost()->player());
        f.putRowAt(2, 64 - w - 1);
        QVERIFY(!f.page->playerHost()->player());

        f.tab.harness.settle();
        f.putRowAt(2, 100);
        // The player was removed above, so it is started again for the lower edge, from a cell
        // fetched anew.
        QVERIFY(f.tab.driver().tap(f.cell<FollowingFeedCell>(2)->videoView()));
        QVERIFY(f.page->playerHost()->player());
        const qreal bottom = f.page->view()->height();
        // A row whose top lies exactly at the page's height still keeps its player; one point
        // further down removes it.
        f.putRowAt(2, bottom);
        QVERIFY(f.page->playerHost()->player());
        f.putRowAt(2, bottom + 1);
        QVERIFY(!f.page->playerHost()->player());
    }

    void grabs_data() { anEmptyFirstPageSaysSo_data(); }
    void grabs()
    {
        QFETCH(QSize, screen);
        // The counts lie on both sides of the point where shortening starts: 100000 likes become
        // "10.0万", that is 10.0 times ten thousand, while 99999 gifts stay written out.
        QVariantList items{QVariantMap{{"element_type", "1"},
                                       {"video_id", "32002"},
                                       {"user_name", "街球王"},
                                       {"user_type", "11"},
                                       {"video_note", "三分球练习，今天手感不错"},
                                       {"praise_count", "100000"},
                                       {"comment_count", "12"},
                                       {"gift_count", "99999"},
                                       {"upload_time", "2026-12-13 07:30:00.0"}},
                           QVariantMap{{"element_type", "3"},
                                       {"question_id", "51001"},
                                       {"question_text", "怎样才能提高跑步的耐力？"},
                                       {"answer_user_name", "林教练"},
                                       {"answer_user_type", "12"},
                                       {"answer_authentic", "国家二级运动员"},
                                       {"play_total", "321"}}};
        FollowingFeed f(QStringLiteral("13800138000"), firstPageOf(items), screen);
        QVERIFY(f.ok);
        QVERIFY(f.open());
        auto* video = f.cell<FollowingFeedCell>(0);
        QVERIFY(video);
        QCOMPARE(video->toolButton(FollowingFeedCell::LikeTag)->text(), QString("10.0万"));
        QCOMPARE(video->toolButton(FollowingFeedCell::GiftsTag)->text(), QString("99999"));
        QVERIFY(!video->starBadge()->isHidden());
        // Pushes the video row 200 points above the page's top, so that the question row comes up
        // and both kinds of row are in the picture.
        f.putRowAt(0, -200);
        QVERIFY(f.table()->cellForRow(IndexPath(1, 0)));
        TestHarness::grab(f.tab.window(), QString("following-feed-%1x%2").arg(screen.width()).arg(screen.height()));
    }

    void logoutEmptiesTheList()
    {
        FollowingFeed f;
        QVERIFY(f.ok);
        QVERIFY(f.open());
        // Without this check an empty feed would pass the test without the logout having done
        // anything.
        QVERIFY(!f.page->items().isEmpty());
        // Nothing is waited for after the post, so the list has to be empty by the time post()
        // returns.
        NotificationCenter::shared().post("loginOutTomine");
        QVERIFY(f.page->items().isEmpty());
        QCOMPARE(f.table()->numberOfSections(), 0);
    }

    void badItemsShowWithoutACrash()
    {
        // Three poor items: one with nothing but its type, one with values that are no number,
        // date or user type, and one whose type is null.
        QVariantList items{QVariantMap{{"element_type", "1"}},
                           QVariantMap{{"element_type", "1"},
                                       {"praise_count", "很多"},
                                       {"comment_count", QVariant()},
                                       {"upload_time", "1"},
                                       {"user_type", "x"},
                                       {"video_note", QVariant()}},
                           QVariantMap{{"element_type", QVariant()}, {"play_total", QVariant()}, {"video_time", "2"}}};
        FollowingFeed f(QStringLiteral("13800138000"), firstPageOf(items));
        QVERIFY(f.ok);
        QVERIFY(f.open());
        // None of the three is dropped.
        QCOMPARE(f.page->items().size(), 3);
        auto* odd = f.cell<FollowingFeedCell>(1);
        QVERIFY(odd);
        // A count that is not a number is shown as the server sent it, while an upload time that
        // is no date leaves the date label empty.
        QCOMPARE(odd->toolButton(FollowingFeedCell::LikeTag)->text(), QString("很多"));
        QCOMPARE(odd->dateLabel()->text(), QString());
        QVERIFY(odd->starBadge()->isHidden());
        // An item whose type is null gets a question row, so it is not only type "3" that leads
        // there.
        QVERIFY(f.cell<QuestionTableViewCell>(2));
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the generated .moc has to be included
// below it for the test to link.
LUMEKO_TEST(FollowingFeedTest)
#include "FollowingFeedTest.moc"
