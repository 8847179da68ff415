/*
 * Exercises the gift senders card against the test server: paging, the giver's badge and follow
 * button, alerts, closing and the large layout. Tests that need a card build a TestHarness, sign
 * in and then build the SendersCard fixture, whose constructor waits for the reply to the first
 * page; that order matters, and an override of that first reply has to come before the fixture.
 * Results are read from the card, from the host, which records what the card reports, and from the
 * requests kept by the server.
 */
#include "core/session/Session.h"
#include "core/ui/LargeTouchButton.h"
#include "core/ui/LoadingButton.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageLoader.h"
#include "playback/GiftSenderCollectionViewCell.h"
#include "playback/GiftSendersCardView.h"
#include "playback/GiftTileView.h"
#include "shared/PublishTime.h"
#include "tests/playback/GiftCardHost.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QTest>

namespace {
const QSizeF normalCard(300, 381);
const QSizeF largeCard(340, 449.67);

// Gift i of the sample video alternates between the two sample users: even ones come from
// 陈跑跑 (10001, the usual viewer), odd ones from the star 林教练 (10002).
struct SendersCard {
    explicit SendersCard(TestHarness& h, const QString& videoId = "30001")
    {
        card = new GiftSendersCardView(host.centred(normalCard, largeCard), videoId, &host);
        card->setDelegate(&host);
        card->hide();
        // The delegate is already set at this point, so the host hears about the first page. It
        // then holds true, false or, after a refused request, nothing. value(0) gives false for an
        // empty list, so the card stays hidden after a refusal as well as for a video without
        // gifts.
        if (!h.waitForReplies("giftreceivedbyvideo"))
            qWarning("no first page");
        // The host shows the card only when there is something to show.
        if (host.states.value(0))
            card->show();
    }
    bool tapItem(int item) { return host.tapStripItem(card, item); }
    GiftCardHost host;
    ScreenDriver driver{&host};
    GiftSendersCardView* card = nullptr;
};
}

class GiftSendersCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Signs in with another account than the default one, so gift 0 is not the viewer's own and
    // its follow button shows. With the default user the same gift hides the button.
    void theFirstPageShowsTheLatestGiftAndItsGiver()
    {
        TestHarness h;
        h.signIn("13900139000");
        SendersCard c(h);
        QCOMPARE(c.host.states, QList<bool>{true});
        const QVariantMap info = h.server().last("giftreceivedbyvideo")->envelope.value("info").toMap();
        QCOMPARE(info, (QVariantMap{{"video_id", "30001"}, {"page_size", "20"}, {"page_index", "0"}}));
        QCOMPARE(c.card->emojiDataArray().size(), 20);
        QCOMPARE(c.card->giftScrollX(), 20 * 54.0);
        QCOMPARE(c.card->giftName()->text(), QString("鲜花"));
        QCOMPARE(c.card->nameLabel()->text(), QString("陈跑跑"));
        QCOMPARE(c.card->personNote()->text(), QString("每天五公里"));
        QVERIFY(!c.card->timeLabel()->text().isEmpty());
        QVERIFY(!c.card->vipImage()->isVisible());
        QVERIFY(c.card->followButton()->isVisible());
        QCOMPARE(c.card->followButton()->text(), QString("＋关注"));
        // Item 1 is an odd gift, so its cell has to name the star rather than the giver now shown
        // on the card.
        auto* cell =
            qobject_cast<GiftSenderCollectionViewCell*>(c.card->giftCollection()->cellForItem(IndexPath::forItem(1)));
        QVERIFY(cell);
        QCOMPARE(cell->senderName()->text(), QString("林教练送"));
        QVERIFY(h.waitFor(
            [&] { return !ImageLoader::shared().cachedImage(c.card->model()->sender_portrait_uri.text()).isNull(); }));
        QVERIFY(h.waitFor(
            [&] { return !ImageLoader::shared().cachedImage(c.card->model()->gift_icon_uri.text()).isNull(); }));
        h.settle();
        TestHarness::grab(&c.host, "playback-gift-senders-card");
    }

    void aVideoWithoutGiftsIsReportedAndNeverShown()
    {
        TestHarness h;
        h.signIn();
        SendersCard c(h, "30002");
        QCOMPARE(c.host.states, QList<bool>{false});
        QVERIFY(c.card->isHidden());
        QVERIFY(c.card->emojiDataArray().isEmpty());
    }

    void aRefusedFirstPageAlertsAndTellsTheHostNothing()
    {
        TestHarness h;
        h.signIn();
        // The override must be in place before SendersCard is built, because the constructor
        // already waits for the reply to the first page.
        h.server().overrideCommand("giftreceivedbyvideo",
                                   [](const QVariantMap&) { return CommandReply::fail("视频不存在"); });
        SendersCard c(h);
        QVERIFY(c.host.states.isEmpty());
        QVERIFY(h.waitFor([] { return !AlertCenter::shared().visible().isEmpty(); }));
        QCOMPARE(AlertCenter::shared().visible().first().message, QString("视频不存在"));
        // The refusal has to end the loading state too: while a page is loading, scrolling to the
        // end asks for no other.
        QVERIFY(!c.card->isDuringLoad());
    }

    void theStarBadgeAndTheFollowButtonFollowTheGiver_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("star");
        QTest::addColumn<bool>("followButton");
        // Signed in as 陈跑跑: the even gifts are the viewer's own.
        QTest::newRow("own gift") << 0 << false << false;
        QTest::newRow("star giver") << 1 << true << true;
        QTest::newRow("own gift again") << 4 << false << false;
    }
    void theStarBadgeAndTheFollowButtonFollowTheGiver()
    {
        QFETCH(int, item);
        QFETCH(bool, star);
        QFETCH(bool, followButton);
        TestHarness h;
        h.signIn();
        SendersCard c(h);
        QVERIFY(c.tapItem(item));
        QCOMPARE(c.card->currentSelect(), item);
        // Badge and button have separate causes, though they agree in these rows. The badge goes
        // with the giver's type, 12 for the star and 1 for the usual user, while the button is
        // hidden on the viewer's own gifts. In the first-page test the giver is no star and the
        // button still shows.
        QCOMPARE(c.card->vipImage()->isVisible(), star);
        QCOMPARE(c.card->followButton()->isVisible(), followButton);
        QCOMPARE(c.card->model()->sender_type.text(), QString(star ? "12" : "1"));
    }

    void followingFlipsTheButtonBothWays()
    {
        TestHarness h;
        h.signIn();
        SendersCard c(h);
        // Moves on from gift 0, the viewer's own, to gift 1 from the star; on gift 0 there is no
        // follow button to tap.
        QVERIFY(c.driver.tap(c.card->rightBtn()));
        QCOMPARE(c.card->followButton()->text(), QString("＋关注"));
        QCOMPARE(c.card->followButton()->property("backgroundHex").toString(), QString("#00a0e9"));
        QVERIFY(c.driver.tap(c.card->followButton()));
        QVERIFY(c.card->followButton()->isLoading());
        QVERIFY(h.waitForReplies("attentiondo"));
        // action_mark carries the state asked for, not the present one: true to follow here, false
        // on the second tap.
        QCOMPARE(h.server().last("attentiondo")->envelope.value("info").toMap(),
                 (QVariantMap{{"action_mark", "true"}, {"user_id", "10002"}}));
        QCOMPARE(c.card->followButton()->text(), QString("已关注"));
        QCOMPARE(c.card->followButton()->property("backgroundHex").toString(), QString("#dddddd"));
        QCOMPARE(c.card->followButton()->property("textHex").toString(), QString("#666666"));
        QCOMPARE(c.card->model()->sender_attention_state.text(), QString("true"));
        QVERIFY(c.card->followButton()->isEnabled());
        TestHarness::grab(&c.host, "playback-gift-senders-followed");

        QVERIFY(c.driver.tap(c.card->followButton()));
        // The number is the total of replies so far, not of new ones, so the reply to the first
        // tap cannot satisfy this wait.
        QVERIFY(h.waitForReplies("attentiondo", 2));
        QCOMPARE(h.server().last("attentiondo")->envelope.value("info").toMap().value("action_mark").toString(),
                 QString("false"));
        QCOMPARE(c.card->followButton()->text(), QString("＋关注"));
        QCOMPARE(c.card->model()->sender_attention_state.text(), QString("false"));
    }

    void aRefusedFollowKeepsTheButtonAndAlerts()
    {
        TestHarness h;
        h.signIn();
        SendersCard c(h);
        h.server().overrideCommand("attentiondo", [](const QVariantMap&) { return CommandReply::fail("操作太频繁"); });
        QVERIFY(c.driver.tap(c.card->rightBtn()));
        QVERIFY(c.driver.tap(c.card->followButton()));
        QVERIFY(h.waitForReplies("attentiondo"));
        QVERIFY(h.waitFor([] { return !AlertCenter::shared().visible().isEmpty(); }));
        QCOMPARE(AlertCenter::shared().visible().first().message, QString("操作太频繁"));
        // A refusal leaves text and model as they were, so the card does not claim a follow the
        // server turned down, and loading ends so that the viewer can tap again.
        QCOMPARE(c.card->followButton()->text(), QString("＋关注"));
        QVERIFY(!c.card->followButton()->isLoading());
        QCOMPARE(c.card->model()->sender_attention_state.text(), QString("false"));
    }

    void scrollingToTheEndLoadsTheNextPage_data()
    {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<bool>("asks");
        // 20 gifts of 54 points on a card 300 wide: the end is reached at 1080 - 300.
        QTest::newRow("just before the end") << 779.0 << false;
        QTest::newRow("at the end") << 780.0 << true;
    }
    void scrollingToTheEndLoadsTheNextPage()
    {
        QFETCH(qreal, offset);
        QFETCH(bool, asks);
        TestHarness h;
        h.signIn();
        SendersCard c(h);
        c.card->giftCollection()->setContentOffset(QPointF(offset, 0));
        // The index rises as soon as the page is asked for, so it can be read before any reply. At
        // offset 779 the card's right edge is at 1079 of 1080 points and the index stays 0.
        QCOMPARE(c.card->pageIndex(), asks ? 1 : 0);
        if (!asks)
            return;
        QVERIFY(c.card->isDuringLoad());
        // While the page is on its way, more scrolling asks for nothing more.
        c.card->giftCollection()->setContentOffset(QPointF(offset + 10, 0));
        QVERIFY(h.waitForReplies("giftreceivedbyvideo", 2));
        QCOMPARE(h.server().count("giftreceivedbyvideo"), 2);
        QCOMPARE(h.server().last("giftreceivedbyvideo")->envelope.value("info").toMap().value("page_index").toString(),
                 QString("1"));
        // The second page adds three gifts behind the first 20. Selection and shown model stay on
        // gift 0, so loading more does not move the viewer to another gift.
        QCOMPARE(c.card->emojiDataArray().size(), 23);
        QCOMPARE(c.card->currentSelect(), 0);
        QCOMPARE(c.card->model(), c.card->emojiDataArray().constFirst());

        // Past the last page every scroll at the end asks again, and each empty page steps back.
        for (int round = 0; round < 2; ++round) {
            // With 23 gifts the strip is 1242 points long and its end lies at offset 942. Adding
            // round makes the second scroll go to 943, a new position.
            c.card->giftCollection()->setContentOffset(QPointF(23 * 54 - 300 + round, 0));
            QCOMPARE(c.card->pageIndex(), 2);
            QVERIFY(h.waitForReplies("giftreceivedbyvideo", 3 + round));
            // The empty page takes the index from 2 back to 1, so the next scroll asks for page 2
            // again. Without the step back the index would climb with every try and pass over
            // gifts that arrive later.
            QCOMPARE(c.card->pageIndex(), 1);
        }
        QCOMPARE(c.card->emojiDataArray().size(), 23);
        QCOMPARE(c.host.states, QList<bool>{true});
    }

    void theSendTimeReadsOrStaysEmpty_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("shown");
        QTest::newRow("server time") << "2026-12-12 10:59:00.0" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one character") << "2" << false;
        QTest::newRow("garbage") << "not a time" << false;
    }
    void theSendTimeReadsOrStaysEmpty()
    {
        QFETCH(QString, time);
        QFETCH(bool, shown);
        TestHarness h;
        // Text that cannot be read as a time has to give an empty string. Just the presence of a
        // text is checked, not its wording.
        QCOMPARE(!PublishTime::relative(time).isEmpty(), shown);
    }

    void theCloseButtonTellsTheHost()
    {
        TestHarness h;
        h.signIn();
        SendersCard c(h);
        QVERIFY(c.driver.tap(c.card->shutDownBtn()));
        QCOMPARE(c.host.closed, 1);
    }

    void theLargeScreenHasTheLargeLayout()
    {
        TestHarness h;
        // The screen size is set before the fixture is built, since its constructor hands both
        // card sizes to the host. The positions below belong to the 340-point card: the follow
        // button starts 106 points from its right edge, at 234.
        DeviceProfile::setScreenSize(QSize(414, 736));
        h.signIn();
        SendersCard c(h);
        QCOMPARE(c.card->property("imageName").toString(), QString("lookGiftcardplus"));
        QCOMPARE(c.card->giftName()->y(), 73);
        QCOMPARE(c.card->leftBtn()->x(), 35);
        QCOMPARE(c.card->personInfoView()->geometry().x(), 23);
        QCOMPARE(c.card->followButton()->x(), 340 - 106);
        QVERIFY(h.waitFor(
            [&] { return !ImageLoader::shared().cachedImage(c.card->model()->gift_icon_uri.text()).isNull(); }));
        h.settle();
        TestHarness::grab(&c.host, "playback-gift-senders-card-large");
        DeviceProfile::setScreenSize(QSize(375, 667));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file; without it the class's meta-object code would be missing at link time.
LUMEKO_TEST(GiftSendersCardTest)
#include "GiftSendersCardTest.moc"
