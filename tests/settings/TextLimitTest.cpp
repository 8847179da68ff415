/*
 * Checks a text limit of 300 UTF-16 units from two sides: cutting text that is too long, and
 * deciding whether an edit may go ahead. The cutting test runs once per data row and expects a
 * character that crosses the limit to be dropped whole, so a result may be shorter than 300.
 */
#include "core/settings/TextLimit.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

class TextLimitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cutNeverSplitsACharacter_data()
    {
        const QString emoji = QStringLiteral("😀");  // two units
        const QString flag = QStringLiteral("🇨🇳");  // four units, one character
        const QString accented = QStringLiteral("e\u0301");  // two units, one character
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short stays") << QString(12, 'a') << QString(12, 'a');
        QTest::newRow("exactly at the limit") << QString(300, 'a') << QString(300, 'a');
        QTest::newRow("long latin") << QString(500, 'a') << QString(300, 'a');
        QTest::newRow("chinese counts one") << QString(301, QChar(0x4E2D)) << QString(300, QChar(0x4E2D));
        // 299 + 2 = 301 units, so the emoji goes and 299 remain; one letter fewer in the next row
        // lets it end exactly at 300.
        QTest::newRow("emoji across the limit") << QString(299, 'a') + emoji + "b" << QString(299, 'a');
        QTest::newRow("emoji ending at the limit") << QString(298, 'a') + emoji + "b" << QString(298, 'a') + emoji;
        QTest::newRow("flag across the limit") << QString(297, 'a') + flag << QString(297, 'a');
        QTest::newRow("accent across the limit") << QString(299, 'a') + accented + "b" << QString(299, 'a');
        // 151 emoji take 302 units; 150 fill the limit exactly.
        QTest::newRow("emoji only") << emoji.repeated(151) << emoji.repeated(150);
    }
    void cutNeverSplitsACharacter()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString cut = TextLimit(300).cut(text);
        QCOMPARE(cut, expected);
        QVERIFY(cut.size() <= 300);
        // Whole characters only: the text survives the trip through UTF-8.
        QCOMPARE(QString::fromUtf8(cut.toUtf8()), cut);
    }

    // The current length decides, not the resulting one: below 300 an insertion passes, at 300 it
    // is refused. An empty replacement passes even at 400, so overlong text can still be
    // shortened.
    void typingStopsAtTheLimitButDeletingNever()
    {
        const TextLimit limit(300);
        QVERIFY(limit.allowsChange(QString(299, 'a'), "b"));
        QVERIFY(limit.allowsChange(QString(299, 'a'), QString(200, 'b')));  // a paste, cut afterwards
        QVERIFY(!limit.allowsChange(QString(300, 'a'), "b"));
        QVERIFY(limit.allowsChange(QString(300, 'a'), ""));
        QVERIFY(limit.allowsChange(QString(400, 'a'), ""));
    }
};

LUMEKO_TEST(TextLimitTest)
#include "TextLimitTest.moc"
