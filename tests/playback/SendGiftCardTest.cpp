/*
 * Exercises the card for sending a gift: which gifts it offers, how taps and arrows move the pick,
 * what the send button shows in each state, and the layout on a large screen. SendCard builds the
 * card inside a GiftCardHost, which acts as its delegate and counts the sent and closed calls.
 * Each case signs in first and installs its catalogue override before building the card, because
 * building it is what requests the catalogue. The pick appears as an index, as the current model
 * and as a flag on each record, and the cases check that these agree.
 */
#include "core/session/Session.h"
#include "core/ui/LargeTouchButton.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageLoader.h"
#include "playback/GiftTileView.h"
#include "playback/SendGiftCardView.h"
#include "playback/SendGiftCollectionViewCell.h"
#include "tests/playback/GiftCardHost.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/routes/CommandReply.h"

#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
const QSizeF normalSendCard(300, 355);
// The fraction does not survive in the widget's whole-number geometry: the large-layout case
// measures 340 by 427.
const QSizeF largeSendCard(340, 427.33);

// Declaration order matters: the driver is built from the address of host, so host comes first and
// is destroyed after it. The video id can be changed per case, while the user id is fixed at 10002
// and turns up again in the "sendgift" request.
struct SendCard {
    explicit SendCard(TestHarness& h, const QString& videoId = "30001", bool waitForCatalogue = true)
    {
        card = new SendGiftCardView(host.centred(normalSendCard, largeSendCard), videoId, "10002", &host);
        card->setDelegate(&host);
        card->show();
        // The cases read the catalogue right after construction, so the wait belongs here. On a
        // timeout QVERIFY records the failure and leaves this constructor only, not the test
        // function.
        if (waitForCatalogue)
            QVERIFY(h.waitForReplies("giftspecification"));
    }
    // Names come in catalogue order, so comparing the list checks both the filtering and the
    // order.
    QStringList names() const
    {
        QStringList list;
        for (const auto& record : card->emojiDataArray())
            list.append(record->gift_name.text());
        return list;
    }
    bool tapItem(int item) { return host.tapStripItem(card, item); }
    GiftCardHost host;
    ScreenDriver driver{&host};
    SendGiftCardView* card = nullptr;
};

// Builds a successful reply whose gifts share one type and state that the card keeps, so the strip
// holds exactly count items. Ids and names start at 1, which puts 礼物1 at index 0. A count of 0 is
// still a success, just with an empty list.
QVariantMap catalogueOf(int count)
{
    QVariantList rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QVariantMap{{"gift_id", QString::number(i)},
                                {"gift_name", QString("礼物%1").arg(i)},
                                {"gift_type", "10"},
                                {"gift_state", "10"},
                                {"icon_uri", ""}});
    return CommandReply::ok(QVariantMap{{"gift_result", rows}});
}
}

class SendGiftCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCatalogueKeepsWhatTheViewerMayGive_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QStringList>("names");
        // These five are offered in every row below. Types 11 and 12 get 金杯 as well, added at the
        // end.
        const QStringList everyone{"鲜花", "跑鞋", "奖牌", "水壶", "哑铃"};
        QTest::newRow("ordinary viewer") << "1" << everyone;
        QTest::newRow("type 10") << "10" << everyone;
        QTest::newRow("no type counts as 0") << "" << everyone;
        QTest::newRow("star of type 11 also gives other types") << "11" << (everyone + QStringList{"金杯"});
        QTest::newRow("star of type 12") << "12" << (everyone + QStringList{"金杯"});
    }
    void theCatalogueKeepsWhatTheViewerMayGive()
    {
        QFETCH(QString, userType);
        QFETCH(QStringList, names);
        TestHarness h;
        h.signIn();
        // Set before the card is built, because the card filters the catalogue by this type. An
        // empty column stands for a session without a type, so a default RecordValue is stored
        // instead of an empty text.
        Session::shared().sessionModel().user_type = userType.isEmpty() ? RecordValue() : RecordValue(userType);
        SendCard c(h);
        // The withdrawn gift (state 9) never shows.
        QCOMPARE(c.names(), names);
        // The first gift kept is picked as soon as the catalogue arrives, without a tap.
        QCOMPARE(c.card->giftName()->text(), QString("鲜花"));
        QCOMPARE(c.card->sendBtn()->text(), QString("发送"));
        // The catalogue request has no parameters of its own: the "info" part is absent, and the
        // session token travels in "base".
        QVERIFY(!h.server().last("giftspecification")->envelope.contains("info"));
        QCOMPARE(h.server().last("giftspecification")->envelope.value("base").toMap().value("lumeko_token").toString(),
                 Session::shared().sessionModel().lumeko_token.text());
    }

    // A row without gift_state is dropped, while a state sent as the number 10 is accepted like
    // the text "10". An unknown key or a null icon does not cost a row its place.
    void aRowWithoutStateOrWithUnknownKeysIsHandled()
    {
        TestHarness h;
        h.signIn();
        h.server().overrideCommand("giftspecification", [](const QVariantMap&) {
            return CommandReply::ok(
                QVariantMap{{"gift_result",
                             QVariantList{
                                 QVariantMap{{"gift_id", "1"}, {"gift_name", "无状态"}, {"gift_type", "10"}},
                                 QVariantMap{{"gift_id", "2"},
                                             {"gift_name", "有状态"},
                                             {"gift_type", "10"},
                                             {"gift_state", 10},
                                             {"unknown_key", "x"},
                                             {"icon_uri", QVariant()}},
                             }}});
        });
        SendCard c(h);
        QCOMPARE(c.names(), QStringList{"有状态"});
        // The pick goes to the first row that survives the filter, which is the second row of the
        // reply.
        QCOMPARE(c.card->model()->gift_id.text(), QString("2"));
        QVERIFY(c.card->model()->isPicked());
    }

    void aTapPicksTheGiftAndTheCellsShowIt()
    {
        TestHarness h;
        h.signIn();
        SendCard c(h);
        QVERIFY(c.tapItem(2));
        QCOMPARE(c.card->currentSelect(), 2);
        QCOMPARE(c.card->giftName()->text(), QString("奖牌"));
        // Walks all five gifts to show that the pick is exclusive: the gift picked at the start
        // must have lost both its border and its flag.
        for (int i = 0; i < 5; ++i) {
            auto* cell =
                qobject_cast<SendGiftCollectionViewCell*>(c.card->giftCollection()->cellForItem(IndexPath::forItem(i)));
            QVERIFY(cell);
            QCOMPARE(cell->tile()->borderWidth(), i == 2 ? 0.5 : 0.0);
            QCOMPARE(c.card->emojiDataArray().at(i)->isPicked(), i == 2);
        }
        // Tapping the picked gift again keeps it and does not scroll.
        QVERIFY(c.tapItem(2));
        QCOMPARE(c.card->currentSelect(), 2);
        // A tap leaves the strip where it is. Reaching the same index 2 with the arrows would have
        // moved it to 108.
        QCOMPARE(c.card->giftCollection()->contentOffset(), QPointF(0, 0));
        QVERIFY(
            h.waitFor([&] { return !ImageLoader::shared().cachedImage(c.card->model()->icon_uri.text()).isNull(); }));
        h.settle();
        TestHarness::grab(&c.host, "playback-send-gift-card");
    }

    // Each arrow step moves the pick by one and the strip by 54, so the expected offset is the
    // index times 54. With 8 gifts "RRL" goes 1, 2, 1 and ends at 54; with 3 gifts "RRRR" stops at
    // index 2 and 108.
    void theArrowsStepThePickAndTheStrip_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<int>("select");
        QTest::addColumn<qreal>("offset");
        QTest::newRow("empty catalogue") << 0 << "RRL" << 0 << 0.0;
        QTest::newRow("single gift, right") << 1 << "R" << 0 << 0.0;
        QTest::newRow("single gift, left") << 1 << "L" << 0 << 0.0;
        QTest::newRow("right steps the strip") << 8 << "RR" << 2 << 108.0;
        QTest::newRow("right stops on the last") << 3 << "RRRR" << 2 << 108.0;
        QTest::newRow("left walks back") << 8 << "RRL" << 1 << 54.0;
        QTest::newRow("left at the first stays") << 8 << "RLL" << 0 << 0.0;
    }
    void theArrowsStepThePickAndTheStrip()
    {
        QFETCH(int, count);
        QFETCH(QString, presses);
        QFETCH(int, select);
        QFETCH(qreal, offset);
        TestHarness h;
        h.signIn();
        h.server().overrideCommand("giftspecification", [count](const QVariantMap&) { return catalogueOf(count); });
        SendCard c(h);
        // Each letter is one press: R is the right arrow, and anything else counts as left.
        for (QChar press : presses)
            QVERIFY(c.driver.tap(press == 'R' ? c.card->rightBtn() : c.card->leftBtn()));
        QCOMPARE(c.card->currentSelect(), select);
        QCOMPARE(c.card->giftCollection()->contentOffset().x(), offset);
        // Names count from 1 and the index from 0, so select 2 expects 礼物3. With an empty
        // catalogue there is no model, and the arrows must cope with that.
        if (count > 0)
            QCOMPARE(c.card->giftName()->text(), QString("礼物%1").arg(select + 1));
        else
            QVERIFY(!c.card->model());
    }

    void sendingTheSameGiftTwiceSendsTwice()
    {
        TestHarness h;
        h.signIn();
        SendCard c(h);
        QVERIFY(c.tapItem(1));
        QVERIFY(c.driver.tap(c.card->sendBtn()));
        // Checked straight after the tap, before the reply is waited for. The disabled button is
        // what stops a second send while the first is still running.
        QCOMPARE(c.card->sendBtn()->text(), QString("发送中..."));
        QVERIFY(!c.card->sendBtn()->isEnabled());
        QVERIFY(h.waitForReplies("sendgift"));
        QCOMPARE(c.card->sendBtn()->text(), QString("已发送，再发一个"));
        QVERIFY(c.card->sendBtn()->isEnabled());
        QCOMPARE(c.host.sent, 1);
        const QVariantMap info = h.server().last("sendgift")->envelope.value("info").toMap();
        // Item 1 is the gift with id 2; the video and user ids are the ones SendCard passed to the
        // card.
        QCOMPARE(info, (QVariantMap{{"gift_id", "2"}, {"video_id", "30001"}, {"user_id", "10002"}}));
        // The pick survives a successful send, so pressing again sends the same gift without
        // choosing it anew.
        QVERIFY(c.driver.tap(c.card->sendBtn()));
        QVERIFY(h.waitForReplies("sendgift", 2));
        QCOMPARE(c.host.sent, 2);
        QVERIFY(!c.card->errorMessage()->isVisible());
    }

    void aRefusedOrLostSendOffersARetry_data()
    {
        QTest::addColumn<bool>("transport");
        QTest::newRow("server refuses") << false;
        QTest::newRow("transport fails") << true;
    }
    // A refusal by the server and a lost request must look the same to the user: a retry button,
    // the card's own error text, and no sent call to the delegate.
    void aRefusedOrLostSendOffersARetry()
    {
        QFETCH(bool, transport);
        TestHarness h;
        h.signIn();
        SendCard c(h);
        if (transport)
            h.server().failCommand("sendgift", 500);
        else
            h.server().overrideCommand("sendgift", [](const QVariantMap&) { return CommandReply::fail("余额不足"); });
        QVERIFY(c.driver.tap(c.card->sendBtn()));
        // The button becoming usable again marks the end of the attempt in both rows, so one wait
        // serves either kind of failure.
        QVERIFY(h.waitFor([&] { return c.card->sendBtn()->isEnabled(); }));
        h.settle();
        QCOMPARE(c.card->sendBtn()->text(), QString("重新发送"));
        QVERIFY(c.card->errorMessage()->isVisible());
        QVERIFY(c.card->errorMessageImage()->isVisible());
        QCOMPARE(c.card->errorMessage()->text(), QString("对不起，礼物发送失败！"));
        QCOMPARE(c.host.sent, 0);
        // The server's reason must not also pop up as an alert, because the card already shows its
        // own fixed message.
        for (const AlertSpec& alert : AlertCenter::shared().visible())
            QVERIFY(alert.message != QString("余额不足"));
        TestHarness::grab(&c.host, transport ? "playback-send-gift-lost" : "playback-send-gift-refused");
        // Picking another gift returns to the idle look.
        QVERIFY(c.driver.tap(c.card->rightBtn()));
        QCOMPARE(c.card->sendBtn()->text(), QString("发送"));
        QVERIFY(!c.card->errorMessage()->isVisible());
    }

    void nothingIsSentWithoutAGiftOrAVideo_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<int>("gifts");
        QTest::newRow("no video id") << "" << 3;
        QTest::newRow("no gift picked") << "30001" << 0;
    }
    // Either missing part stops the send before the button changes, so it still reads 发送 and stays
    // enabled. In the second row the catalogue is empty, which leaves the card without a model.
    void nothingIsSentWithoutAGiftOrAVideo()
    {
        QFETCH(QString, videoId);
        QFETCH(int, gifts);
        TestHarness h;
        h.signIn();
        h.server().overrideCommand("giftspecification", [gifts](const QVariantMap&) { return catalogueOf(gifts); });
        SendCard c(h, videoId);
        QVERIFY(c.driver.tap(c.card->sendBtn()));
        QCOMPARE(c.card->sendBtn()->text(), QString("发送"));
        QVERIFY(c.card->sendBtn()->isEnabled());
        // Gives a request that should not exist time to reach the server; counting at once could
        // miss it.
        h.settle();
        QCOMPARE(h.server().count("sendgift"), 0);
    }

    void aRefusedCatalogueAlertsAndLeavesTheCardEmpty()
    {
        TestHarness h;
        h.signIn();
        h.server().overrideCommand("giftspecification",
                                   [](const QVariantMap&) { return CommandReply::fail("礼物暂不可用"); });
        SendCard c(h);
        // The reply counted by SendCard may come before the alert is up, so the alert needs a wait
        // of its own.
        QVERIFY(h.waitFor([] { return !AlertCenter::shared().visible().isEmpty(); }));
        QCOMPARE(AlertCenter::shared().visible().first().message, QString("礼物暂不可用"));
        QVERIFY(c.card->emojiDataArray().isEmpty());
        QVERIFY(c.card->giftName()->text().isEmpty());
        // With no gifts, the right arrow must leave the index at 0 instead of stepping past the
        // end.
        QVERIFY(c.driver.tap(c.card->rightBtn()));
        QCOMPARE(c.card->currentSelect(), 0);
    }

    void theCloseButtonTellsTheHost()
    {
        TestHarness h;
        h.signIn();
        SendCard c(h);
        QVERIFY(c.driver.tap(c.card->shutDownBtn()));
        // Closing is reported through the delegate and must not be counted as a send.
        QCOMPARE(c.host.closed, 1);
        QCOMPARE(c.host.sent, 0);
    }

    void theLargeScreenHasTheLargeLayout()
    {
        TestHarness h;
        // The screen size must change before SendCard is built, because the host chooses between
        // the two card sizes at that point.
        DeviceProfile::setScreenSize(QSize(414, 736));
        h.signIn();
        SendCard c(h);
        QCOMPARE(c.card->size(), QSize(340, 427));
        QCOMPARE(c.card->property("imageName").toString(), QString("sendGiftcardplus"));
        // Centred across the card: (340 - 186) / 2 is 77.
        QCOMPARE(c.card->giftImageBig()->geometry(), QRect(77, 104, 186, 186));
        QCOMPARE(c.card->leftBtn()->x(), 40);
        QCOMPARE(c.card->rightBtn()->x(), 340 - 61);
        // The left edge works out at 340 - 38 - 60 = 242, which leaves 38 free on the right.
        QCOMPARE(c.card->errorMessageImage()->geometry(), QRect(340 - 38 - 60, 5, 60, 150));
        QVERIFY(
            h.waitFor([&] { return !ImageLoader::shared().cachedImage(c.card->model()->icon_uri.text()).isNull(); }));
        h.settle();
        TestHarness::grab(&c.host, "playback-send-gift-card-large");
        // The screen size is static state, so the usual size is put back for the cases that
        // follow.
        DeviceProfile::setScreenSize(QSize(375, 667));
    }
};

LUMEKO_TEST(SendGiftCardTest)
#include "SendGiftCardTest.moc"
