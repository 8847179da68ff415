/*
 * Puts the video detail screen into awkward situations and checks that nothing stale, doubled or
 * blocking is left behind: it is covered and shown again, left, reopened, or given replies that
 * are refused, late or failed. Faults are arranged on the test server before the step that
 * triggers the request, and the tests then wait until requests have ended before they look at
 * lists, overlays and alerts. Reopening replaces the video model as well as the screen, so what
 * shows afterwards has come from the server. The last test needs no screen and calls the delete
 * command directly.
 */
#include "core/net/VideoCommands.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "core/ui/LoadingOverlays.h"
#include "core/ui/PageLoadingView.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "playback/CommentTypeChooser.h"
#include "playback/GiftCardOverlay.h"
#include "playback/SendGiftCardView.h"
#include "playback/VideoCommentLists.h"
#include "playback/VideoDetailTableViewCell.h"
#include "playback/VideoSharePanelView.h"
#include "tests/playback/DetailStage.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QSet>
#include <QTest>

namespace {
// Waits until no request of any kind is under way, not just those for comments. Checks that
// something did not happen come after it, since a reply still on its way could change the result.
bool commentsSettled(DetailStage& s)
{
    return s.harness.waitFor([]() { return TestHarness::requestsUnderWay() == 0; });
}

// A set folds repeated ids together, so it is smaller than its list as soon as one comment appears
// twice: 20 rows with one repeat give 19.
QSet<QString> idsOf(const QList<CommentInfoModel>& comments)
{
    QSet<QString> ids;
    for (const CommentInfoModel& comment : comments)
        ids.insert(comment.comment_id.text());
    return ids;
}

// The screen is covered, then shown again (a person page, the friend picker, the login screen).
void leaveAndComeBack(DetailStage& s)
{
    s.nav->pushViewController(new PlainScreen(QStringLiteral("别处")), false);
    s.nav->finishTransition();
    s.harness.settle();
    s.nav->popViewController(false);
    s.nav->finishTransition();
    s.harness.settle();
}

// Picks the first gift of the open send-gift card and sends it.
bool sendFirstGift(DetailStage& s)
{
    SendGiftCardView* card = s.screen->giftCards()->sendGiftCard();
    // The card can be open before its gifts are there, so both the request and the filled list are
    // awaited; without them there is no first item to tap.
    if (!card || !s.waitForCount("giftspecification", 1)
        || !s.harness.waitFor([&]() { return !card->emojiDataArray().isEmpty(); }))
        return false;
    // The layout gives the item's place in the scrolled content. Taking off the scroll offset
    // turns it into a place in the visible strip: a centre at x 90 with the strip scrolled by 30
    // lies at x 60. Only then can it be mapped to the window.
    const QRectF frame = card->giftCollection()->layout()->frameForItem(IndexPath::forItem(0));
    const QPoint inStrip = (frame.center() - card->giftCollection()->contentOffset()).toPoint();
    s.driver.tapAt(card->giftCollection()->mapTo(&s.window, inStrip));
    // True once the server has the request. The reply may still be on its way, so the caller waits
    // for the new gift count itself.
    return s.driver.tap(card->sendBtn()) && s.waitForCount("sendgift", 1);
}

// The detail screen of `videoId` once more, opened afresh as a list would.
bool reopen(DetailStage& s, const QString& videoId)
{
    s.nav->popViewController(false);
    s.nav->finishTransition();
    s.harness.settle();
    // A new model, so that nothing the earlier screen wrote into the old one can pass for an
    // answer from the server.
    s.item = std::make_shared<VideoListModel>();
    return s.open(videoId);
}

bool loadingShown()
{
    // There may be no overlay at all, which counts as not shown.
    PageLoadingView* loading = LoadingOverlays::pageLoading();
    return loading && loading->isVisible();
}

bool dimmedWindow(DetailStage& s)
{
    // A hidden overlay that is still in the window gives false here, so a test that needs it gone
    // must also check that it cannot be found.
    QWidget* dim = s.window.findChild<QWidget*>(QStringLiteral("hiddenView"));
    return dim && dim->isVisible();
}
}

// Faults the detail screen had, each as the user met it.
class DetailFaultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Coming back after paging, a sent gift or a modal login: the list starts again at page 0,
    // never appending the page it had reached a second time.
    void comingBackShowsEachCommentOnce()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.open("30001"));
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->dataArray().size() == 20; }));
        // Starts the load through the footer itself, with no drag, to bring the list to page 1 and
        // 25 rows.
        s.screen->tableView()->refreshFooter()->beginRefreshing();
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->dataArray().size() == 25; }));
        // The number of requests so far is remembered, so the wait below is for a new one and not
        // satisfied by the earlier pages.
        const int asked = s.server().count("getusercommentinfo");
        leaveAndComeBack(s);
        QVERIFY(s.waitForCount("getusercommentinfo", asked + 1));
        QVERIFY(commentsSettled(s));
        const QList<CommentInfoModel>& rows = s.screen->comments()->dataArray();
        // Page 0 alone gives 20 rows. Appending page 1 again would have given 30 rows with only 25
        // different ids.
        QCOMPARE(rows.size(), 20);
        QCOMPARE(idsOf(rows).size(), 20);
        QCOMPARE(s.server().last("getusercommentinfo")->envelope.value("info").toMap().value("page_index").toString(),
                 QString("0"));
    }

    // An all-comments reply that arrives after the switch to star comments is dropped.
    void aLateReplyForTheOtherListIsDropped()
    {
        DetailStage s;
        QVERIFY(s.open("30001"));
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->dataArray().size() == 20; }));
        s.screen->tableView()->setContentOffset(QPointF(0, 400));
        s.harness.settle();
        // Arranged after the first page has loaded, so it catches the reply to the second request,
        // the one made by choosing all comments again.
        s.server().holdNextAnswer("getusercommentinfo");
        QVERIFY(s.driver.tap("commentBtn"));
        QVERIFY(s.driver.tap("typeButton_总评论"));
        // The switch to star comments may only follow once the first reply is really being held;
        // otherwise the two could arrive in their usual order and nothing would be tested.
        QVERIFY(s.harness.waitFor([&]() { return s.server().heldAnswers("getusercommentinfo") == 1; }));
        QVERIFY(s.driver.tap("commentBtn"));
        QVERIFY(s.driver.tap("typeButton_大咖评论"));
        QVERIFY(s.harness.waitFor([&]() { return s.screen->comments()->starComments().size() == 3; }));
        // Released only after the star list is filled, which makes this the late reply.
        s.server().releaseHeld("getusercommentinfo");
        QVERIFY(commentsSettled(s));
        // One request from opening and the held one: switching lists asked for no further page of
        // ordinary comments.
        QCOMPARE(s.server().count("getusercommentinfo"), 2);
        QCOMPARE(s.screen->comments()->starComments().size(), 3);
        QCOMPARE(s.screen->tableView()->numberOfRows(1), 3);
        QCOMPARE(s.screen->comments()->commentHeaderText(), QString("大咖评论 3"));
    }

    // The touch-blocking loading overlay goes with every answer that brings no comments.
    void theLoadingOverlayGoesWithEveryAnswer_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QString>("fault");
        // The first two rows need no fault, because the server's own answer for those ids is the
        // case. The other two take a video that normally opens and break the answer.
        QTest::newRow("withdrawn") << "30003"
                                   << "";
        QTest::newRow("deleted") << "99999"
                                 << "";
        QTest::newRow("refused") << "30001"
                                 << "refuse";
        QTest::newRow("unanswered") << "30001"
                                    << "http 500";
    }
    void theLoadingOverlayGoesWithEveryAnswer()
    {
        QFETCH(QString, videoId);
        QFETCH(QString, fault);
        DetailStage s;
        // An empty fault leaves the server alone, "refuse" gives a proper reply that says no, and
        // any other text stands for an HTTP 500.
        if (fault == QLatin1String("refuse"))
            s.server().overrideCommand("getvideoinfo",
                                       [](const QVariantMap&) { return CommandReply::fail("服务器繁忙"); });
        else if (!fault.isEmpty())
            s.server().failCommand("getvideoinfo", 500);
        QVERIFY(s.open(videoId, false));
        // The overlay has to be seen first; if it never appeared, the check that it has gone would
        // prove nothing.
        QVERIFY(loadingShown());
        QVERIFY(s.waitForCount("getvideoinfo", 1));
        QVERIFY(commentsSettled(s));
        s.harness.settle();
        QVERIFY(!loadingShown());
        AlertCenter::shared().pressTitle("确定");
    }

    // The gift senders overlay waits, unseen, for its first page: it leaves the window with a
    // video without gifts, a refused page and the screen.
    void theSendersOverlayNeverStaysBehind_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QString>("how");
        // Three ways for the overlay to end: the page is empty, the page is refused, or the page
        // arrives and the viewer leaves the screen.
        QTest::newRow("no gifts") << "30002"
                                  << "";
        QTest::newRow("refused page") << "30001"
                                      << "refuse";
        QTest::newRow("screen left") << "30001"
                                     << "leave";
    }
    void theSendersOverlayNeverStaysBehind()
    {
        QFETCH(QString, videoId);
        QFETCH(QString, how);
        DetailStage s;
        s.harness.signIn();
        if (how == QLatin1String("refuse"))
            s.server().overrideCommand("giftreceivedbyvideo",
                                       [](const QVariantMap&) { return CommandReply::fail("视频不存在"); });
        QVERIFY(s.open(videoId));
        // Tool 1001 shows the gift count and opens the list of senders.
        QVERIFY(s.driver.tap(s.cell()->toolButton(1001)));
        QVERIFY(s.waitForCount("giftreceivedbyvideo", 1));
        QVERIFY(commentsSettled(s));
        if (how == QLatin1String("leave")) {
            // Here the overlay is up before the screen goes, so its absence afterwards is the
            // result of leaving.
            QVERIFY(dimmedWindow(s));
            s.nav->popViewController(false);
            s.nav->finishTransition();
        }
        s.harness.settle();
        QVERIFY(!dimmedWindow(s));
        // Hiding would satisfy the line above; this one demands that the overlay is no longer in
        // the window at all.
        QCOMPARE(s.window.findChild<QWidget*>(QStringLiteral("hiddenView")), nullptr);
        AlertCenter::shared().pressTitle("确定");
    }

    // The server keeps what the viewer did: a fresh screen of the same video shows it again.
    void aFollowALikeAndAGiftAreThereOnReopening()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.open("30001"));
        QVERIFY(s.driver.tap(s.cell()->likeBtn()));
        // The model changes only when the server has answered, so each action is confirmed before
        // the next tap.
        QVERIFY(s.harness.waitFor([&]() { return s.item->attention_state.text() == QLatin1String("true"); }));
        QVERIFY(s.driver.tap(s.cell()->toolButton(1000)));
        QVERIFY(s.harness.waitFor([&]() { return s.item->praise_state.text() == QLatin1String("true"); }));
        QVERIFY(s.driver.tap(s.cell()->toolButton(1002)));
        QVERIFY(sendFirstGift(s));
        QVERIFY(s.harness.waitFor([&]() { return s.item->gift_count.text() == QLatin1String("24"); }));

        QVERIFY(reopen(s, "30001"));
        QCOMPARE(s.item->attention_state.text(), QString("true"));
        // The button's text is checked as well as the model, since the cell has to be filled again
        // from the fresh answer.
        QCOMPARE(s.cell()->likeBtn()->text(), QString("已关注"));
        QCOMPARE(s.item->praise_state.text(), QString("true"));
        QCOMPARE(s.cell()->toolButton(1000)->text(), QString("赞9"));
        QCOMPARE(s.cell()->toolButton(1001)->text(), QString("礼物 24"));
    }

    // The uploader deletes the video from its share panel; it is gone for everyone after.
    void aDeletedVideoStaysDeleted()
    {
        DetailStage s;
        s.harness.signIn();
        QVERIFY(s.open("30002"));
        QVERIFY(s.driver.tap("rightBtn"));
        QVERIFY(s.driver.tap(s.screen->shareView()->deleteButton()));
        QVERIFY(s.waitForCount("deletevideo", 1));
        // The screen goes back by itself once the delete is answered. The transition is finished
        // inside the condition because the test cannot know at which poll it begins.
        QVERIFY(s.harness.waitFor([&]() {
            s.nav->finishTransition();
            return s.nav->topViewController()->title() == QStringLiteral("首页");
        }));
        s.item = std::make_shared<VideoListModel>();
        QVERIFY(s.open("30002", false));
        QVERIFY(s.harness.waitFor([]() { return !AlertCenter::shared().visible().isEmpty(); }));
        QCOMPARE(AlertCenter::shared().visible().first().message, QString("该视频已删除"));
        AlertCenter::shared().pressTitle("确定");
    }

    // Someone else's video: the server refuses, the video stays.
    void onlyTheUploaderMayDelete()
    {
        // Works without a screen, so the refusal tested here is the server's own and not a button
        // missing from the share panel.
        TestHarness h;
        h.signIn();
        h.server().clearReceived();
        bool refused = false;
        VideoCommands::deleteVideo("30001", nullptr, {},
                                   [&refused](const CommandFailure& failure) { refused = failure.refused(); });
        QVERIFY(h.waitFor([&]() { return refused; }));
        // Asks the server's own store, where the video must still exist after the refused delete.
        QVERIFY(h.server().videos().info("30001", "10001", "http://x").has_value());
    }
};

LUMEKO_TEST(DetailFaultsTest)
#include "DetailFaultsTest.moc"
