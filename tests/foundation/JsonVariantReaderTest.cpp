/*
 * Feeds the same JSON text to readObject() and readObjectWithQt() and fails where they part.
 * agree() makes that comparison and same() walks the two results. The texts come from three
 * sources: the fixed edge cases, an object with thousands of keys, and a stored feed page that is
 * also damaged at random.
 */
#include "JsonEdgeCases.h"
#include "platform/foundation/JsonVariantReader.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QDebug>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

// The reply reader gives exactly what Qt's parser and conversion give, types included, and
// refuses exactly what they refuse.
class JsonVariantReaderTest : public QObject {
    Q_OBJECT

    static bool same(const QVariant& a, const QVariant& b)
    {
        // Must come first, because QVariant's own comparison calls numbers of different types
        // equal: an integer 1 and a double 1.0 would pass as the same.
        if (a.metaType() != b.metaType())
            return false;
        if (a.metaType() == QMetaType::fromType<QVariantMap>()) {
            const QVariantMap x = a.toMap();
            const QVariantMap y = b.toMap();
            // With equal sizes, finding each key of x in y is enough; y cannot hold an extra one.
            if (x.size() != y.size())
                return false;
            for (auto it = x.cbegin(); it != x.cend(); ++it) {
                const auto other = y.constFind(it.key());
                if (other == y.cend() || !same(it.value(), *other))
                    return false;
            }
            return true;
        }
        if (a.metaType() == QMetaType::fromType<QVariantList>()) {
            const QVariantList x = a.toList();
            const QVariantList y = b.toList();
            if (x.size() != y.size())
                return false;
            for (qsizetype i = 0; i < x.size(); ++i)
                if (!same(x.at(i), y.at(i)))
                    return false;
            return true;
        }
        // -0.0 == 0.0 is true in C++, so the sign is compared apart. Otherwise a reader that lost
        // the minus of "-0.0" would pass.
        if (a.metaType() == QMetaType::fromType<double>())
            return std::signbit(a.toDouble()) == std::signbit(b.toDouble()) && a.toDouble() == b.toDouble();
        return a == b;
    }

    static void agree(const QByteArray& json)
    {
        const auto ours = JsonVariantReader::readObject(json);
        const auto qt = JsonVariantReader::readObjectWithQt(json);
        // Control bytes and broken UTF-8 become %XX, while the brackets and quotes stay readable
        // in the failure message.
        const QByteArray shown = json.left(200).toPercentEncoding(" {}[]:,\"");
        // A failure here or below leaves only agree(), not the test that called it, so a loop
        // around it has to ask whether the test has failed. When both readers refuse, there is
        // nothing more to compare.
        QVERIFY2(ours.has_value() == qt.has_value(), shown.constData());
        if (ours && !same(QVariant(*ours), QVariant(*qt))) {
            QString detail;
            QDebug(&detail) << shown << "\nread:" << *ours << "\nQt:  " << *qt;
            QFAIL(qPrintable(detail));
        }
    }

    static QByteArray feedPage()
    {
        // A file that cannot be opened gives empty bytes, which the caller checks before it uses
        // the page.
        QFile file(TestHarness::testData("feed-page-20.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

private Q_SLOTS:
    void agreesOnTheCasesThatDiffer_data()
    {
        QTest::addColumn<QByteArray>("json");
        const QList<QByteArray> cases = JsonEdgeCases::all();
        for (const QByteArray& json : cases)
            QTest::newRow(json.left(40).toPercentEncoding(" {}[]:,\"").constData()) << json;
    }

    void agreesOnTheCasesThatDiffer()
    {
        QFETCH(QByteArray, json);
        agree(json);
    }

    // Keys are kept for the run up to a bound: past it, and in every form, they read as Qt reads
    // them, also when read again.
    void agreesOnMoreKeysThanTheRunKeeps()
    {
        QByteArray json = "{";
        for (int i = 0; i < 9000; ++i)
            json += "\"field_" + QByteArray::number(i) + "_名\":" + QByteArray::number(i) + ",";
        // Also closes the list, as the loop leaves a comma behind. The empty key is a case of its
        // own, and the object under it repeats a key already met one level up.
        json += "\"\":{\"field_1_名\":[]}}";
        agree(json);
        agree(json);
    }

    // A real page, whole and then broken in random places: every variant read alike.
    void agreesOnAPageAndItsMutations()
    {
        const QByteArray page = feedPage();
        QVERIFY(!page.isEmpty());
        // The undamaged page must be accepted, or the run could pass with both readers merely
        // refusing everything.
        QVERIFY(JsonVariantReader::readObject(page).has_value());
        agree(page);
        // Structural characters, pieces of escapes, numbers and literals, a control byte, and
        // 0xC3, which opens a two-byte UTF-8 character and is broken without the second byte.
        const QByteArray inserts = "{}[]\",:\\u0-1.eE tfn\x01\xc3";
        // A fixed seed gives the same damaged texts on every run, so a failure can be repeated.
        QRandomGenerator random(20261214);
        for (int i = 0; i < 3000; ++i) {
            QByteArray text = page;
            // bounded(3) yields 0 to 2, so each text gets one to three edits.
            for (int edits = 1 + random.bounded(3); edits > 0; --edits) {
                const int at = random.bounded(text.size());
                switch (random.bounded(3)) {
                case 0:
                    // Takes out 1 to 4 bytes; near the end, remove() simply stops at the last one.
                    text.remove(at, 1 + random.bounded(4));
                    break;
                case 1:
                    text.insert(at, inserts.at(random.bounded(inserts.size())));
                    break;
                default:
                    text[at] = inserts.at(random.bounded(inserts.size()));
                    break;
                }
            }
            agree(text);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

LUMEKO_TEST(JsonVariantReaderTest)
#include "JsonVariantReaderTest.moc"
