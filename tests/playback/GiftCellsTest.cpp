/*
 * Fills gift models by hand or from reply dictionaries and checks what the two gift cells make of
 * them. Each model is passed to both cells through the same setter, so one set of expectations
 * covers them. The picked state belongs to the card and is set apart from the reply fields, which
 * is why a reply must not be able to change it.
 */
#include "core/model/GiftModel.h"
#include "helpers/ColorCommon.h"
#include "platform/ui/ImageAssets.h"
#include "playback/GiftSenderCollectionViewCell.h"
#include "playback/GiftTileView.h"
#include "playback/SendGiftCollectionViewCell.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>

class GiftCellsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheCardsOwnMarkShowsAPickedGift_data()
    {
        QTest::addColumn<QVariant>("replyMark");
        QTest::addColumn<bool>("picked");
        QTest::newRow("not picked") << QVariant() << false;
        QTest::newRow("picked") << QVariant() << true;
        // This row and the next try both directions: a reply mark of 1 on an unpicked gift and of
        // 0 on a picked one. The card's own mark has to win each time.
        QTest::newRow("a reply cannot pick") << QVariant("1") << false;
        QTest::newRow("nor unpick") << QVariant("0") << true;
    }
    void onlyTheCardsOwnMarkShowsAPickedGift()
    {
        QFETCH(QVariant, replyMark);
        QFETCH(bool, picked);
        TestHarness h;
        GiftModel model;
        model.setPicked(picked);
        // The reply is applied after the card's mark, so a model that took the value over would
        // show the wrong state below.
        if (replyMark.isValid())
            model.setValuesForKeysWithDictionary({{"giftSelected", replyMark}});
        SendGiftCollectionViewCell sendCell;
        GiftSenderCollectionViewCell senderCell;
        sendCell.setValueForGiftSenders(model);
        senderCell.setValueForGiftSenders(model);
        for (GiftTileView* tile : {sendCell.tile(), senderCell.giftView()}) {
            // A picked tile has a 0.5 border and a slightly grey ground; an unpicked one has no
            // border and is white.
            QCOMPARE(tile->borderWidth(), picked ? 0.5 : 0.0);
            QCOMPARE(tile->backgroundColor(), colorWithHexColor(picked ? "#fafafa" : "#ffffff"));
        }
    }

    void aRowFillsTheKnownFieldsAndIgnoresTheRest()
    {
        GiftModel model;
        // The row mixes a text, a key the model does not keep, an explicit null, a nested map and
        // a number. None of them may disturb the others.
        model.setValuesForKeysWithDictionary({{"gift_id", "7"},
                                              {"gift_state", "10"},
                                              {"sender_name", QVariant::fromValue(nullptr)},
                                              {"whatever", QVariantMap{{"a", 1}}},
                                              {"sender_type", 11}});
        QCOMPARE(model.gift_id.text(), QString("7"));
        // An explicit null must read as missing, not as a text.
        QVERIFY(model.sender_name.isNull());
        QCOMPARE(model.sender_type.integerValue(), 11);
        QVERIFY(!model.valueForKey("gift_state").hasValue());
    }

    void aCellWithoutAPictureShowsThePlaceholderAndTheGiversName_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QString>("label");
        // The label is the giver's name followed by a fixed ending; without a name only the ending
        // remains.
        QTest::newRow("empty address") << "" << QVariant("陈跑跑") << "陈跑跑送";
        QTest::newRow("unreachable address, no name") << "http://127.0.0.1:1/none.png" << QVariant() << "送";
    }
    void aCellWithoutAPictureShowsThePlaceholderAndTheGiversName()
    {
        QFETCH(QString, address);
        QFETCH(QVariant, name);
        QFETCH(QString, label);
        TestHarness h;
        GiftModel model;
        // Both picture addresses get the same value, so the placeholder is expected whichever of
        // them a cell reads.
        model.icon_uri = address;
        model.gift_icon_uri = address;
        if (name.isValid())
            model.sender_name = name.toString();
        SendGiftCollectionViewCell sendCell;
        GiftSenderCollectionViewCell senderCell;
        sendCell.setValueForGiftSenders(model);
        senderCell.setValueForGiftSenders(model);
        // Gives a failing picture load time to end before the images are compared.
        h.settle();
        const QImage placeholder = ImageAssets::named("noVideoData").toImage();
        // Two null images compare equal, so without this check a missing placeholder could let the
        // comparisons below pass.
        QVERIFY(!placeholder.isNull());
        QCOMPARE(sendCell.giftImage()->pixmap().toImage(), placeholder);
        QCOMPARE(senderCell.giftImage()->pixmap().toImage(), placeholder);
        QCOMPARE(senderCell.senderName()->text(), label);
    }
};

LUMEKO_TEST(GiftCellsTest)
#include "GiftCellsTest.moc"
