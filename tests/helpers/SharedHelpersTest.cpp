/*
 * Checks the shared helper functions for time texts, question deadlines, input rules, text
 * measuring and capping, styled runs and the pull-to-refresh header. Most slots come in pairs: Qt
 * Test runs the plain slot once for each row that its `_data` slot adds, and the row's values
 * arrive through QFETCH. Slots that depend on the time build a TestHarness first, because the
 * helpers under test read its manual clock. Server times are written in UTC+8, while the expected
 * dates are in the device's zone, which some tests pin with a DeviceZone.
 */
#include "helpers/SharedHelpers.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageSequenceView.h"
#include "platform/ui/MarkupText.h"
#include "platform/ui/RefreshHeader.h"
#include "tests/support/DeviceZone.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>
#include <QTimeZone>

namespace {
// A fixed offset of 28800 seconds, so it has no daylight saving: every wall time exists in it
// exactly once, which the clock-change test below depends on.
const QTimeZone serverZone(8 * 3600);

// A server time `secondsAgo` before the manual clock's now, as the server writes it.
QString serverTime(TestHarness& harness, qint64 secondsAgo, const QString& format = "yyyy-MM-dd HH:mm:ss")
{
    // A negative `secondsAgo` gives a time ahead of the clock: -600 becomes ten minutes from now.
    // The text carries no zone, so the reader has to know that it is UTC+8.
    return harness.clock().now().addSecs(-secondsAgo).toTimeZone(serverZone).toString(format);
}
}

// The harness is a local of the slots that need it, so time moved on in one row or test does not
// carry over into the next.
class SharedHelpersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("expected");
        // Minutes are cut off, not rounded, and a single full minute still reads as just now: 90 s
        // is 1 minute and gives "刚刚", while 150 s is 2.5 minutes and gives 2.
        QTest::newRow("90 s") << qint64(90) << "刚刚";
        QTest::newRow("just now") << qint64(0) << "刚刚";
        QTest::newRow("150 s") << qint64(150) << "2分钟前";
        QTest::newRow("59 min 59 s") << qint64(3599) << "59分钟前";
        QTest::newRow("one hour") << qint64(3600) << "1小时前";
        // 86340 s is one minute short of a day and still counts in hours, 23 after cutting off.
        // The next row, at 86400 s exactly, is the first to switch to a date.
        QTest::newRow("23 h 59 min") << qint64(86340) << "23小时前";
        // "date" is a marker, not the expected text: the real one depends on the clock and the
        // zone the test runs in, so relativeTimes() works it out.
        QTest::newRow("one day") << qint64(86400) << "date";
        QTest::newRow("older") << qint64(86400 * 40) << "date";
        // A server clock ahead of the device's must not give a negative count; ten minutes in the
        // future reads as just now.
        QTest::newRow("future") << qint64(-600) << "刚刚";
    }
    void relativeTimes()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, expected);
        TestHarness harness;
        // Swaps the marker for the moment itself in local time, because the helper shows old times
        // in the device's zone and this test does not pin one.
        if (expected == "date")
            expected = harness.clock().now().addSecs(-secondsAgo).toLocalTime().toString("yyyy.MM.dd HH:mm");
        QCOMPARE(SharedHelpers::relative(serverTime(harness, secondsAgo)), expected);
    }

    void unreadableTimeGivesNoText()
    {
        TestHarness harness;
        // isNull() is stricter than a comparison with "": an unreadable time must give a null
        // string, not merely an empty one.
        QVERIFY(SharedHelpers::relative("昨天").isNull());
        QVERIFY(SharedHelpers::relative("").isNull());
    }

    // Server times are read in UTC+8 whatever the device's zone: a wall time that the device's
    // own zone skips when its clocks go forward still reads.
    void serverTimesInTheDevicesClockChangeHour()
    {
        // In Berlin the clocks jump from 02:00 to 03:00 on 2026-03-29, so 02:30 does not exist
        // there. Code that parsed the server's text as local time would fail or shift it.
        const DeviceZone berlin("Europe/Berlin");
        TestHarness harness;
        harness.clock().setNow(QDateTime(QDate(2026, 3, 29), QTime(2, 30), serverZone).addSecs(150));
        QCOMPARE(SharedHelpers::relative("2026-03-29 02:30:00"), QStringLiteral("2分钟前"));
        // Asked 150 s ago, the question has 47 h 57 min 30 s of its 48 hours left, which rounds up
        // to 48.
        QCOMPARE(SharedHelpers::questionDeadlineText("2026-03-29 02:30:00.0", "", "0", 48),
                 QStringLiteral("此问题还有48小时过期"));
        // 02:30 in UTC+8 is 19:30 of the day before in Berlin.
        QCOMPARE(SharedHelpers::questionDeadlineText("", "2026-03-29 02:30:00.0", "1", 48),
                 QStringLiteral("2026.03.28 19:30"));
    }

    // One answer time reads the same wherever the app shows it (the lists' relative time once
    // it is a day old, the answer time of watched answers): in the phone's own zone.
    void oneTimeReadsTheSameOnEveryScreen_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("shown");
        // 20:57 in UTC+8 is 12:57 in UTC. Berlin is still on winter time on 10 March, one hour
        // ahead of UTC, and Shanghai shares the server's offset.
        QTest::newRow("UTC") << QByteArray("UTC") << "2026.03.10 12:57";
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin") << "2026.03.10 13:57";
        QTest::newRow("Shanghai") << QByteArray("Asia/Shanghai") << "2026.03.10 20:57";
    }
    void oneTimeReadsTheSameOnEveryScreen()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, shown);
        const DeviceZone device(zone.constData());
        TestHarness harness;
        // More than three days after the answer time, so relative() takes its date form and can be
        // compared with the deadline text.
        harness.clock().setNow(QDateTime(QDate(2026, 3, 14), QTime(9, 0), serverZone));
        QCOMPARE(SharedHelpers::relative("2026-03-10 20:57:00"), shown);
        // State "10" shows the answer time just as state "1" does in the other tests; the empty
        // asked time plays no part in it.
        QCOMPARE(SharedHelpers::questionDeadlineText("", "2026-03-10 20:57:00.0", "10", 48), shown);
    }

    void deadlines_data()
    {
        QTest::addColumn<qint64>("remainingSeconds");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("expected");
        // What is left is rounded up, the opposite of relative(): 1801 s is 30 minutes and a
        // second and reads as 31, so the text does not drop to 0 minutes while time remains.
        QTest::newRow("30 min 1 s") << qint64(30 * 60 + 1) << 48 << "此问题还有31分钟过期";
        QTest::newRow("exactly 30 min") << qint64(30 * 60) << 48 << "此问题还有30分钟过期";
        QTest::newRow("exactly 2 h") << qint64(7200) << 48 << "此问题还有2小时过期";
        // Hours round up as well: 7201 s reads as 3 hours, while exactly 7200 s stays at 2.
        QTest::newRow("2 h 1 s") << qint64(7201) << 48 << "此问题还有3小时过期";
        // Rounding up alone would give 48 here. The hours shown are capped at the length of the
        // window, which matters when the asked time lies a second ahead of the clock, as it does
        // in this row.
        QTest::newRow("47 h 1 s of 47") << qint64(47 * 3600 + 1) << 47 << "此问题还有47小时过期";
        QTest::newRow("1 s") << qint64(1) << 48 << "此问题还有1分钟过期";
        QTest::newRow("none left") << qint64(0) << 48 << "";
        QTest::newRow("past") << qint64(-3600) << 47 << "";
    }
    void deadlines()
    {
        QFETCH(qint64, remainingSeconds);
        QFETCH(int, hours);
        QFETCH(QString, expected);
        TestHarness harness;
        // Works back from the time left to the asked time. With 48 hours and 1801 s left, the
        // question was asked 172800 - 1801 = 170999 s ago. The ".0" is the fraction that the
        // server puts after the seconds of question times.
        const QString asked = serverTime(harness, qint64(hours) * 3600 - remainingSeconds) + ".0";
        const QString text = SharedHelpers::questionDeadlineText(asked, QString(), "0", hours);
        QCOMPARE(text, expected);
        // QCOMPARE takes a null QString and an empty one as equal, so this has to be checked
        // apart: a passed deadline gives an empty text that is not null.
        QVERIFY(!text.isNull());
    }

    void openQuestionWithUnreadableTimeHasPassed()
    {
        TestHarness harness;
        // For an open question, an asked time that cannot be read gives the same empty text as a
        // passed deadline, so no countdown appears for it.
        QCOMPARE(SharedHelpers::questionDeadlineText("2026/03/14", "", "0", 48), QString(""));
        QCOMPARE(SharedHelpers::questionDeadlineText("x", "", "0", 48), QString(""));
    }

    void answerTimes_data()
    {
        QTest::addColumn<QString>("answerTime");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dash form") << "2026-03-13 08:05:09.0"
                                   << "2026.03.13 08:05";
        // Dates written with dots are read too, and both forms come out alike, with the seconds
        // and the fraction left off.
        QTest::newRow("dotted form") << "2026.03.13 08:05:09.0"
                                     << "2026.03.13 08:05";
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("unreadable") << "下午.0" << QString();
        // Shorter than the ".0" ending itself, so code that cuts the ending off by length must
        // cope with it and still give a null text.
        QTest::newRow("one character") << "2" << QString();
    }
    void answerTimes()
    {
        QFETCH(QString, answerTime);
        QFETCH(QString, expected);
        // Shanghai has the server's offset, so the hour expected in the table is the one in the
        // input: 08:05 stays 08:05.
        const DeviceZone shanghai("Asia/Shanghai");
        TestHarness harness;
        const QString text = SharedHelpers::questionDeadlineText("2026-03-12 08:00:00.0", answerTime, "1", 48);
        QCOMPARE(text, expected);
        // Separates "no answer time to show", which is null, from an empty text; the comparison
        // above cannot tell them apart.
        QCOMPARE(text.isNull(), expected.isNull());
    }

    void questionExpiry()
    {
        TestHarness harness;
        // The limit is 47 hours and includes its last moment: at 169200 s the question has
        // expired, at 169199 s it has not. A time that cannot be read counts as expired.
        QVERIFY(SharedHelpers::isQuestionExpired(serverTime(harness, 47 * 3600) + ".0"));
        QVERIFY(!SharedHelpers::isQuestionExpired(serverTime(harness, 47 * 3600 - 1) + ".0"));
        QVERIFY(SharedHelpers::isQuestionExpired("not a time"));
    }

    void mobileRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The rule looks at the first three digits as well as the length: the next rows differ
        // from this one only in their second and third digits, and 154 and 199 are refused.
        QTest::newRow("138") << "13812345678" << true;
        QTest::newRow("159") << "15912345678" << true;
        QTest::newRow("170") << "17012345678" << true;
        QTest::newRow("189") << "18912345678" << true;
        QTest::newRow("154") << "15412345678" << false;
        QTest::newRow("199") << "19912345678" << false;
        QTest::newRow("10 digits") << "1381234567" << false;
        QTest::newRow("12 digits") << "138123456789" << false;
        // Eleven characters long, so the length does not refuse it; the comma itself must. A
        // character class written with commas between its digits would let it through.
        QTest::newRow("comma third") << "13,12345678" << false;
        QTest::newRow("+86") << "+8613812345678" << false;
        QTest::newRow("leading space") << " 13812345678" << false;
        // In a PCRE pattern `$` also matches just before a final line break, so a pattern that
        // relies on it would accept this text.
        QTest::newRow("trailing line break") << "13812345678\n" << false;
        // Unicode counts these as decimal digits, so a check with QChar::isDigit() would pass
        // them; the rule wants ASCII digits.
        QTest::newRow("full-width digits") << "１３８１２３４５６７８" << false;
    }
    void mobileRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(SharedHelpers::validateMobile(text), valid);
    }

    void passwordRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The rule covers which characters may appear, ASCII letters and digits, and asks for at
        // least one. Digits alone are enough, so no mix of kinds is required.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("underscore") << "abc_123" << false;
        QTest::newRow("letters and digits") << "abc123XYZ" << true;
        QTest::newRow("digits") << "123456" << true;
        QTest::newRow("space") << "abc 123" << false;
        QTest::newRow("chinese") << "密码123" << false;
        QTest::newRow("trailing line break") << "abc123\n" << false;
    }
    void passwordRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(SharedHelpers::validatePassword(text), valid);
    }

    void timeStamps()
    {
        TestHarness harness;
        // Clears stamps left in the defaults, since the first check needs "gift_time" to have
        // none.
        UserDefaults::reset();
        const QString now = QString::number(harness.clock().nowMs());
        // A key without a saved stamp reads as the current time, not as 0 or an empty text.
        QCOMPARE(SharedHelpers::lastReadTime("gift_time"), now);
        SharedHelpers::saveLastReadTime("gift_time");
        harness.advance(60000);
        // A minute later the saved key still gives the old time, while the unsaved "fans_time"
        // follows the clock, which also shows that the stamps are kept per key.
        QCOMPARE(SharedHelpers::lastReadTime("gift_time"), now);
        QCOMPARE(SharedHelpers::lastReadTime("fans_time"), QString::number(harness.clock().nowMs()));
    }

    void textMeasuring_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minLines");
        QTest::addColumn<int>("maxLines");
        // Line counts are ranges because glyph widths depend on the fonts installed.
        QTest::newRow("short Chinese") << QStringLiteral("短") << 1 << 1;
        // 96 characters. At about 14 px each, 14 of them fit in 200 px, which makes 7 lines.
        QTest::newRow("long Chinese") << QString("很长的评论内容").repeated(12) << 3 << 8;
        QTest::newRow("long Latin word") << QString(120, 'a') << 3 << 12;
        QTest::newRow("link") << QStringLiteral("https://example.com/") + QString("segment/").repeated(12) << 3 << 12;
        QTest::newRow("mixed") << QStringLiteral("看这个 ") + QString(60, 'x') + QStringLiteral(" 好厉害") << 2 << 8;
        QTest::newRow("empty") << QString() << 0 << 1;
    }

    // Any text is measured within the box: words break between them, and a word wider than
    // the box breaks inside, so a row's height holds all of its lines.
    void textMeasuring()
    {
        QFETCH(QString, text);
        QFETCH(int, minLines);
        QFETCH(int, maxLines);
        QFont font;
        font.setPixelSize(14);
        const qreal lineHeight = QFontMetricsF(font).height();
        const QSizeF size = SharedHelpers::textSize(text, font, 200);
        QVERIFY2(size.width() <= 200, qPrintable(QString::number(size.width())));
        // Turns the height back into a number of lines; rounding absorbs the fraction by which the
        // measured height may differ from a multiple of the font's line height.
        const int lines = qRound(size.height() / lineHeight);
        QVERIFY2(lines >= minLines && lines <= maxLines, qPrintable(QString::number(lines)));
        if (text.isEmpty())
            QCOMPARE(size.width(), 0.0);
    }

    void cappedTextShowsWholeLinesAndEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("firstLine");
        const QString digits = QStringLiteral("0123456789").repeated(10);
        // The run of 100 digits starts on a line of its own, so the first line is just "请看",
        // without the space the break replaced. An empty `firstLine` in other rows means that it
        // is not checked.
        QTest::newRow("digits after words")
            << QStringLiteral("请看 ") + digits + QStringLiteral(" 谢谢") << 200 << 3 << QStringLiteral("请看");
        QTest::newRow("link") << QStringLiteral("see https://lumeko.example/") + QString("aZ09").repeated(30) << 150
                              << 2 << QStringLiteral("see https://");
        QTest::newRow("Chinese") << QString("很长的评论内容").repeated(12) << 120 << 2 << QString();
        // Four lines of text in a box for two: the text's own breaks count towards the limit, even
        // though each line is far narrower than the box.
        QTest::newRow("line breaks") << QStringLiteral("第一行\n第二行\n第三行\n第四行") << 200 << 2
                                     << QStringLiteral("第一行");
        QTest::newRow("fits") << QStringLiteral("短短一句") << 200 << 2 << QStringLiteral("短短一句");
        // A left-to-right override inside the text: Qt's eliding leaves it after its "…".
        QTest::newRow("direction mark") << QString::fromUtf16(u"楡䁔超）誨ꢜ뫤蚈跥貼蓦褀諧䙄楍杮ず愹ず\u202d飦膀骮뻥")
                                        << 59 << 3 << QString();
        // A vowel sign after a space, on a line of its own: Qt lays the line break after it out
        // on a line of its own too, unless a break is put before it.
        QTest::newRow("mark after a space")
            << QString::fromUtf16(u"\u2000\u0c3e\n\u0c0c\n\u0c0c\n\u0c0c\n\u0c0c\n\u0c0c\n\u0c0c\n\u0c0c") << 21 << 6
            << QString();
        // U+009C shows nothing; Qt's eliding read it as a split and showed only the part after it.
        QTest::newRow("string terminator")
            << (QStringLiteral("很长的") + QChar(0x9c) + QString("评论内容很长的").repeated(12)) << 120 << 2
            << QString();
    }

    // Text capped to a box: a word-wrapping label shows it in whole lines broken as everywhere
    // else, within the box, the last one ending in "…" when text was left over.
    void cappedTextShowsWholeLinesAndEnds()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, lines);
        QFETCH(QString, firstLine);
        TestHarness harness;
        QLabel label;
        QFont font;
        font.setPixelSize(14);
        label.setFont(font);
        label.setTextFormat(Qt::PlainText);
        label.setWordWrap(true);
        // Room for exactly `lines` lines.
        const qreal height =
            SharedHelpers::textSize(QStringList(lines, QStringLiteral("字")).join('\n'), font, width).height();
        const QString capped = SharedHelpers::cappedText(text, font, width, height);
        label.setText(capped);
        // The label measures in whole pixels while the box height is fractional, hence the one
        // pixel of tolerance.
        QVERIFY2(label.heightForWidth(width) <= height + 1, qPrintable(capped));
        // For a word-wrapping label the minimum width is that of its widest unbreakable run, so a
        // larger value would mean a word sticking out of the box.
        QVERIFY2(label.minimumSizeHint().width() <= width, qPrintable(capped));
        // Zero-width spaces only offer places to break and show nothing, so they are taken out
        // before comparing. U+009C is taken out of the original, as the capped text is expected to
        // come without it.
        QString shown = capped;
        shown.remove(QChar(0x200b));
        text.remove(QChar(0x9c));
        // A line break added by the capping also makes the two differ, so a row meant to fit has
        // to be short enough to need none.
        const bool whole = shown == text;
        QCOMPARE(shown.endsWith(QChar(0x2026)), !whole);
        if (!firstLine.isEmpty())
            QCOMPARE(shown.section(QLatin1Char('\n'), 0, 0), firstLine);
        // What shows is where the text starts, only the breaks between lines changed.
        shown.chop(whole ? 0 : 1);
        // Breaks become spaces and then all spaces go, on both sides, so that "请看\n0123" and "请看
        // 0123" compare equal and only lost, added or reordered characters fail.
        QString start = text;
        start.replace(QLatin1Char('\n'), QLatin1Char(' '));
        QVERIFY2(start.simplified().remove(' ').startsWith(shown.simplified().remove(' ')), qPrintable(shown));
    }

    void styleBookColoursTheHelpRuns()
    {
        const StyleBook book = SharedHelpers::styledTextStyle("#00a0e9", 12);
        QCOMPARE(book.value("body").font->family(), QStringLiteral("HelveticaNeue"));
        QCOMPARE(book.value("body").font->pixelSize(), 12);
        QVERIFY(book.value("help").tappable);
        // A user name that looks like markup stays text.
        const QString markup =
            QString("<body><help>@%1</help> 评论了你</body>").arg(MarkupText::escape("<help>x</body>"));
        QCOMPARE(MarkupText::plainText(markup, book), QStringLiteral("@<help>x</body> 评论了你"));
        const QString html = MarkupText::toHtml(markup, book);
        QVERIFY(html.contains("color:#00a0e9"));
        // Exactly one link: the tappable run gives it, and a second would mean that the `<help>`
        // inside the user's name had been read as a tag.
        QCOMPARE(html.count("<a "), 1);
        QVERIFY(html.contains("&lt;help&gt;x&lt;/body&gt;"));
        // Tags the book does not know are shown as they are.
        QCOMPARE(MarkupText::plainText("<body><b>hi</b></body>", book), QStringLiteral("<b>hi</b>"));
    }

    void aPeersBrokenTextStaysInsideItsTags_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("shown");
        const QString replaced(QChar(0xfffd));
        QTest::newRow("lone high surrogate") << QByteArray(R"("\ud83d")") << replaced;
        QTest::newRow("lone low surrogate inside") << QByteArray(R"("a\ude00b")") << "a" + replaced + "b";
        // Two surrogates in the wrong order are two separate errors, so two replacement characters
        // are expected, not one.
        QTest::newRow("reversed pair") << QByteArray(R"("\ude00\ud83d")") << replaced + replaced;
        QTest::newRow("whole pair") << QByteArray(R"("\ud83d\ude00")") << QString::fromUtf8("\xf0\x9f\x98\x80");
    }

    // A peer's name as a reply's JSON carries it, which may be no valid UTF-16 ("\ud83d" decodes
    // without error): the row's tags still style it and never show, and a lone surrogate shows
    // as the replacement character.
    void aPeersBrokenTextStaysInsideItsTags()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, shown);
        // A QJsonDocument holds an array or an object, so the bare string is wrapped in an array
        // to be parsed.
        const QString name = QJsonDocument::fromJson("[" + json + "]").array().at(0).toString();
        QVERIFY(!name.isEmpty());
        const StyleBook book = SharedHelpers::styledTextStyle("#00a0e9", 12);
        const QString markup = QString("<body><help>@%1</help> 评论了你</body>").arg(MarkupText::escape(name));
        QCOMPARE(MarkupText::plainText(markup, book), "@" + shown + QStringLiteral(" 评论了你"));
        const QString html = MarkupText::toHtml(markup, book);
        QCOMPARE(html.count("<a "), 1);
        // The name contains no "<", so an escaped one in the HTML could only come from a row tag
        // that was shown as text instead of being applied.
        QVERIFY2(!html.contains("&lt;"), qPrintable(html));
    }

    void refreshHeaderIsDressedWithThePullingFrames()
    {
        TestHarness harness;
        RefreshHeader header;
        SharedHelpers::setRefreshFrames(&header);
        // A QPixmap whose image cannot be loaded is null but still counts in the list, so the size
        // alone would not show a missing frame.
        QCOMPARE(header.images(RefreshState::Pulling).size(), 8);
        for (const QPixmap& frame : header.images(RefreshState::Pulling))
            QVERIFY(!frame.isNull());
        QVERIFY(header.images(RefreshState::Idle).isEmpty());
        QVERIFY(header.images(RefreshState::Refreshing).isEmpty());
        // The header is not shown in this test, so isVisible() would be false in any case;
        // isHidden() on a child widget tells whether it was hidden on purpose.
        QVERIFY(header.stateLabel()->isHidden());
        QVERIFY(header.lastUpdatedTimeLabel()->isHidden());
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for its
// slots to be found.
LUMEKO_TEST(SharedHelpersTest)
#include "SharedHelpersTest.moc"
