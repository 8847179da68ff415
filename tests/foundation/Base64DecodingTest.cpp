#include "platform/foundation/Crypto.h"
#include "tests/support/TestRegistry.h"

#include <QRandomGenerator>
#include <QTest>

// The fast decoder takes exactly what the wire form allows and Qt's strict decoder takes in
// whole groups of four, and gives the same bytes.
class Base64DecodingTest : public QObject {
    Q_OBJECT

    static std::optional<QByteArray> reference(const QByteArray& text)
    {
        const auto result =
            QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!result || text.size() % 4 != 0)
            return std::nullopt;
        return result.decoded;
    }

private Q_SLOTS:
    void agreesWithTheStrictReference()
    {
        // Mostly alphabet, with padding, spaces, line breaks, URL-safe and stray characters.
        const QByteArray characters = "QUJDabyz0189+/==== \n\r-_*.\t";
        QRandomGenerator random(20240611);
        int accepted = 0;
        for (int i = 0; i < 20000; ++i) {
            QByteArray text;
            const int length = random.bounded(14);
            for (int c = 0; c < length; ++c)
                text.append(characters.at(random.bounded(characters.size())));
            const auto expected = reference(text);
            QVERIFY2(Crypto::base64Decode(text) == expected, text.toPercentEncoding().constData());
            accepted += expected ? 1 : 0;
        }
        QVERIFY(accepted > 100);
        const QByteArray large = QByteArray(100000, '\xa5').toBase64();
        QVERIFY(Crypto::base64Decode(large) == reference(large));
    }

    // Long texts are checked sixteen characters at a time: every byte value, at every place of
    // whole blocks and of the tail after them, is taken or refused as the reference does.
    void checksEveryByteAtEveryPlaceOfALongText()
    {
        const QByteArray valid = QByteArray("Lumeko long text, forty bytes of it!!").toBase64();
        QCOMPARE(valid.size() % 16, 4);
        for (int place = 0; place < valid.size() - 2; ++place) {
            for (int value = 0; value < 256; ++value) {
                QByteArray text = valid;
                text[place] = char(value);
                QVERIFY2(Crypto::base64Decode(text) == reference(text),
                         qPrintable(QStringLiteral("byte %1 at %2").arg(value).arg(place)));
            }
        }
    }
};

LUMEKO_TEST(Base64DecodingTest)
#include "Base64DecodingTest.moc"
