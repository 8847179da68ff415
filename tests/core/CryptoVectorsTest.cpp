/*
 * Checks body encryption, key text and password digests against expected values loaded from a JSON
 * file. The body tests install the vendor identifier from that file first, because the expected
 * key text and base64 belong to it. The remaining tests cover output sizes, refusal of damaged
 * input and the form of a digest.
 */
#include "core/net/BodyCipher.h"
#include "core/net/DataEncryption.h"
#include "core/session/Session.h"
#include "core/session/TextDigests.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/VendorId.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

// Vectors in tests/data/crypto-vectors.json come from the openssl command line, not from us.
class CryptoVectorsTest : public QObject {
    Q_OBJECT

    static QVariantMap vectors()
    {
        QFile file(TestHarness::testData("crypto-vectors.json"));
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).toVariant().toMap();
    }

private Q_SLOTS:
    void vendorIdGivesItsKeyText()
    {
        TestHarness h;
        const QVariantMap v = vectors();
        useVendorIdentifier(v.value("vendor_id").toString());
        QCOMPARE(TextDigests::bodyKeyText(), v.value("key_text").toString());
    }

    void textsGiveTheirBase64AndBack_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("base64");
        for (const QVariant& c : vectors().value("cases").toList()) {
            const QVariantMap m = c.toMap();
            // The trailing bar keeps the row name non-empty when the text itself is empty.
            QTest::newRow(qPrintable(m.value("plain").toString().left(12) + "|"))
                << m.value("plain").toString() << m.value("base64").toString();
        }
    }
    void textsGiveTheirBase64AndBack()
    {
        QFETCH(QString, plain);
        QFETCH(QString, base64);
        TestHarness h;
        useVendorIdentifier(vectors().value("vendor_id").toString());
        QCOMPARE(BodyCipher::encryptAESData(plain).value_or("<none>"), base64);
        QCOMPARE(BodyCipher::decryptAESData(base64.toLatin1()).value_or("<none>"), plain);
    }

    void blockSizes()
    {
        TestHarness h;
        // Empty text still yields one 16-byte block, which is 24 characters in base64.
        QCOMPARE(BodyCipher::encryptAESData("")->size(), 24);
        // Text that exactly fills a block grows by a whole further block, from 16 to 32 bytes.
        QCOMPARE(QByteArray::fromBase64(BodyCipher::encryptAESData("0123456789abcdef")->toLatin1()).size(), 32);
    }

    void wrongKeyAndDamageGiveNothing()
    {
        TestHarness h;
        const QString sealed = *BodyCipher::encryptAESData("{\"base\":{}}");
        QVERIFY(!BodyCipher::decryptWithKeyText(sealed.toLatin1(), DataEncryption::keyTextFor("another device")));
        QVERIFY(!BodyCipher::decryptAESData("not base64!"));
        // The 11-character text seals to 16 bytes, or 24 characters; without the last four, 15
        // bytes remain, which is no whole block.
        QVERIFY(!BodyCipher::decryptAESData(sealed.left(sealed.size() - 4).toLatin1()));
    }

    void passwordDigest()
    {
        TestHarness h;
        const QVariantMap v = vectors();
        const QString digest = TextDigests::passwordDigest(v.value("password").toString());
        QCOMPARE(digest, v.value("password_digest").toString());
        QCOMPARE(TextDigests::passwordDigest("Zz9"), TextDigests::passwordDigest("Zz9"));
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(TextDigests::passwordDigest("Zz9")).hasMatch());
    }
};

LUMEKO_TEST(CryptoVectorsTest)
#include "CryptoVectorsTest.moc"
