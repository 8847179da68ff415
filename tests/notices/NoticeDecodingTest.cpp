/*
 * Checks the steps that turn a received notice into a map: reading JSON text, reading Base64 with
 * JSON inside, and decrypting a payload with the key made from the stored `rong_mac`. Valid input
 * is produced by the dev server's own encoder, so both ends of the format are tested against each
 * other. Input that can't be read must give an empty optional, never a partial or default value.
 */
#include "core/net/DataEncryption.h"
#include "core/notices/NoticeDecoder.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/notices/NoticeFixture.h"
#include "tests/support/TestRegistry.h"
#include "tools/devserver/transport/WireCodec.h"
#include "tools/devserver/world/SampleNotices.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Reading notice envelopes and payloads the way the dev server writes them.
class NoticeDecodingTest : public QObject {
    Q_OBJECT

    static QString res(const QString& extra)
    {
        // Takes the encrypted part out of an envelope; an envelope that is not a JSON object gives
        // an empty string.
        return QJsonDocument::fromJson(extra.toUtf8()).object().value("res").toString();
    }

private Q_SLOTS:
    void jsonTextToMap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gives");
        QTest::addColumn<QVariantMap>("map");
        QTest::newRow("no text") << QString() << false << QVariantMap();
        QTest::newRow("not JSON") << "command=pmsgreceivecomment" << false << QVariantMap();
        // An empty object is still an object, so it gives an empty map and not "nothing"; the
        // array in the next row is valid JSON but no object and gives nothing.
        QTest::newRow("empty object") << "{}" << true << QVariantMap();
        QTest::newRow("array") << "[1]" << false << QVariantMap();
        QTest::newRow("cut short") << "{\"command\":" << false << QVariantMap();
        QTest::newRow("envelope") << "{\"command\":\"pmsgreceivegift\",\"msg_id\":\"7\"}" << true
                                  << QVariantMap{{"command", "pmsgreceivegift"}, {"msg_id", "7"}};
    }

    void jsonTextToMap()
    {
        QFETCH(QString, text);
        QFETCH(bool, gives);
        QFETCH(QVariantMap, map);
        const auto result = NoticeDecoder::jsonObject(text);
        QCOMPARE(result.has_value(), gives);
        // Read only when a value is expected, since an empty optional must not be dereferenced.
        if (gives)
            QCOMPARE(*result, map);
    }

    // An invalid QVariant in the second column stands for "gives nothing". Unlike `jsonObject`,
    // this reader takes arrays as well as objects.
    void base64Json_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("object") << QString::fromLatin1(QByteArray("{\"data\":{\"video_id\":\"3\"}}").toBase64())
                                << QVariant(QVariantMap{{"data", QVariantMap{{"video_id", "3"}}}});
        QTest::newRow("array") << QString::fromLatin1(QByteArray("[\"a\"]").toBase64()) << QVariant(QVariantList{"a"});
        // The Base64 is sound here and the text inside is not JSON, so the row fails at the second
        // step, not the first.
        QTest::newRow("plain text inside") << QString::fromLatin1(QString("欢迎").toUtf8().toBase64()) << QVariant();
        QTest::newRow("not Base64") << "{\"data\":1}" << QVariant();
        QTest::newRow("no text") << QString() << QVariant();
    }

    void base64Json()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        const auto result = NoticeDecoder::base64Json(text);
        QCOMPARE(result.has_value(), value.isValid());
        if (result)
            QCOMPARE(*result, value);
    }

    // Goes through three states of the stored value: none, the right one and another user's. The
    // payload opens only in the second.
    void payloadDecryptsWithTheStoredMacOnly()
    {
        NoticeFixture f;
        const QVariantMap payload = SampleNotices::payload(f.server().data(), "pmsgreceivecomment", "10001", "media");
        const QString mac = SampleNotices::macFor("10001");
        const QString encrypted = res(SampleNotices::envelope(payload, mac, "50001"));

        // Nothing stored yet: the key comes from the empty text.
        QVERIFY(!NoticeDecoder::decodeMessage(encrypted, mac));
        QCOMPARE(NoticeDecoder::noticeKeyText(mac), DataEncryption::keyTextFor(QString()));

        UserDefaults::shared().setObject("rong_mac", mac);
        // The stored value wins over the argument, which is why "ignored" makes no difference to
        // the key here or to the decoding below.
        QCOMPARE(NoticeDecoder::noticeKeyText("ignored"), DataEncryption::keyTextFor(mac));
        const auto decoded = NoticeDecoder::decodeMessage(encrypted, "ignored");
        QVERIFY(decoded);
        QCOMPARE(*decoded, payload);
        QCOMPARE(decoded->value("data").toMap().value("sender_name").toString(), QStringLiteral("林教练"));

        UserDefaults::shared().setObject("rong_mac", "lumeko-notice-10002");
        // Passing the right mac as the argument does not help while a different one is stored.
        QVERIFY(!NoticeDecoder::decodeMessage(encrypted, mac));
    }

    // The rows fail one stage after another: Base64, decryption, JSON parsing, and last the demand
    // for an object, where "[1,2]" decrypts and parses but is an array.
    void brokenPayloadsGiveNothing_data()
    {
        QTest::addColumn<QString>("payload");
        const QString mac = SampleNotices::macFor("10001");
        QTest::newRow("not Base64") << "not*base64";
        QTest::newRow("not a cipher text") << QString::fromLatin1(QByteArray("0123456789").toBase64());
        QTest::newRow("encrypted, not JSON") << QString::fromLatin1(WireCodec::encrypt("notice", mac));
        QTest::newRow("encrypted JSON array") << QString::fromLatin1(WireCodec::encrypt("[1,2]", mac));
    }

    void brokenPayloadsGiveNothing()
    {
        QFETCH(QString, payload);
        NoticeFixture f;
        // The same mac that encrypted the rows, so the last two fail because of their content and
        // not because of a wrong key.
        UserDefaults::shared().setObject("rong_mac", SampleNotices::macFor("10001"));
        QVERIFY(!NoticeDecoder::decodeMessage(payload, {}));
    }
};

LUMEKO_TEST(NoticeDecodingTest)
#include "NoticeDecodingTest.moc"
