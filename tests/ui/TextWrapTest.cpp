#include "core/ui/Look.h"
#include "core/ui/OneLineText.h"
#include "platform/ui/MarkupText.h"
#include "platform/ui/TextWrap.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>
#include <cmath>

namespace {
const QString digitRun = QStringLiteral("0123456789").repeated(10).left(99);
const QString linkRun = QStringLiteral("https://lumeko.example/watch?v=") + QStringLiteral("aZ09").repeated(20);
}

// Text someone wrote, on a label as wide as a row leaves it: the label draws what the measure
// has room for, no line runs past its edge, and a run too long for a line starts a line of its own.
class TextWrapTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLabelDrawsTheLinesMeasured_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("words") << QStringLiteral("第一次跑半马，赛前一周应该怎么安排训练和饮食？") << 120;
        QTest::newRow("digits after words") << (QStringLiteral("请看 ") + digitRun + QStringLiteral(" 谢谢")) << 345;
        QTest::newRow("digits alone, narrow") << digitRun << 98;
        QTest::newRow("linkRun after a line break") << (QStringLiteral("链接：\n") + linkRun) << 290;
        QTest::newRow("latin words and a linkRun")
            << (QStringLiteral("see this ") + linkRun + QStringLiteral(" ok")) << 255;
        QTest::newRow("emoji run") << QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀") << 100;
        // A label draws a carriage return as a space, so words joined by them wrap as spaced ones.
        QTest::newRow("carriage returns") << QStringLiteral("跑步\r").repeated(20) << 120;
        // A plain label's tabs stop every eight "x", not every 80 points.
        QTest::newRow("tabs") << QStringLiteral("跑步\t").repeated(6) << 100;
        // Korean without spaces: Qt's word wrapping breaks Korean only at spaces.
        QTest::newRow("Hangul run") << QString(46, QChar(0xd6d6)) << 214;
        // U+009C shows nothing, and Qt reads it in a label's text as a split between variants.
        QTest::newRow("string terminator")
            << (QStringLiteral("第一次跑半马，") + QChar(0x9c) + QStringLiteral("赛前一周应该怎么安排训练和饮食？"))
            << 120;
    }

    void aLabelDrawsTheLinesMeasured()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        TestHarness harness;
        QWidget row;
        QLabel* label = Look::label(&row, "text", QRectF(0, 0, 10, 10), Look::ink, 14, Qt::AlignLeft | Qt::AlignTop);
        row.show();
        TextWrap::show(label, text);
        // The label gets its width after its text, as a reused row lays out.
        label->resize(width, 10);
        const qreal measured = TextWrap::size(text, label->font(), width).height();
        label->resize(width, int(std::ceil(measured)));
        QVERIFY2(label->minimumSizeHint().width() <= width,
                 qPrintable(QString::number(label->minimumSizeHint().width())));
        QVERIFY(qAbs(label->heightForWidth(width) - measured) <= 1);
        QVERIFY(TextWrap::size(text, label->font(), width).width() <= width);
    }

    // A name holding U+009C, a control that shows nothing, shows whole on one line where it fits
    // and with its start and "…" where not; Qt alone showed the part before the control.
    void aNameWithAStringTerminatorShowsWholeOrCut()
    {
        TestHarness harness;
        const QString name = QStringLiteral("WWWW") + QChar(0x9c) + QStringLiteral("MMMMM");
        const QString shown = QStringLiteral("WWWWMMMMM");
        for (const int width : {300, 60}) {
            QWidget row;
            QLabel* label = Look::label(&row, "name", QRectF(0, 0, width, 18), Look::ink, 14);
            row.show();
            OneLineText::show(label, name);
            QString text = label->text();
            QVERIFY2(text == shown || (text.endsWith(QChar(0x2026)) && text.size() > 1), qPrintable(text));
            text.remove(QChar(0x2026));
            QVERIFY2(shown.startsWith(text), qPrintable(text));
            QCOMPARE(text == shown, width == 300);
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= width);
        }
    }

    // A break point that exists is taken first: the words before a long run keep a line of their
    // own rather than sharing it with the run's first characters.
    void aLongRunStartsOnALineOfItsOwn()
    {
        TestHarness harness;
        const QFont font = Look::systemFont(14);
        for (const QString& run : {digitRun, QStringLiteral("aZ09").repeated(30)}) {
            const qreal spaced = TextWrap::size(QStringLiteral("请看 ") + run, font, 345).height();
            const qreal broken = TextWrap::size(QStringLiteral("请看\n") + run, font, 345).height();
            QCOMPARE(spaced, broken);
        }
    }

    // Styled text wraps by the same rule, each run in its own font, and again at a new width.
    void styledTextWrapsToo()
    {
        TestHarness harness;
        QWidget row;
        QLabel* label =
            Look::label(&row, "styled", QRectF(0, 0, 200, 100), Look::ink, 12, Qt::AlignLeft | Qt::AlignTop);
        row.show();
        label->setWordWrap(true);
        StyleBook book;
        QFont big = Look::systemFont(14);
        book.insert("help", TextStyle{big, Look::darkGrey, {}, false});
        MarkupText::apply(label, QStringLiteral("回复了你的评论: <help>%1</help>").arg(digitRun), book);
        QVERIFY(label->minimumSizeHint().width() <= 200);
        label->resize(150, 100);
        QVERIFY(label->minimumSizeHint().width() <= 150);
    }
};

LUMEKO_TEST(TextWrapTest)
#include "TextWrapTest.moc"
