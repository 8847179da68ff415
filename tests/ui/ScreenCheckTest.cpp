/*
 * Tests the layout checker by building a small screen with a known fault and looking for the
 * sentence that names it. Each data row carries a function that adds widgets and the text expected
 * in the report, empty where no fault is planted. The test lays out a faultless row, runs the
 * function on the same screen, shows it and asks for the problems. Planted widgets sit below that
 * row, so the two do not touch.
 */
#include "tests/support/ScreenCheck.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {
QLabel* text(QWidget* screen, const QString& shown, const QRect& frame)
{
    auto* label = new QLabel(shown, screen);
    label->setObjectName("plantedText");
    QFont font = label->font();
    // At 14 pixels ten full-width characters take about 140, which the frames in the data rows
    // depend on.
    font.setPixelSize(14);
    label->setFont(font);
    label->setGeometry(frame);
    return label;
}

QLabel* picture(QWidget* screen, const QString& name, const QRect& frame)
{
    auto* view = new QLabel(screen);
    view->setObjectName(name);
    QPixmap pixmap(frame.size());
    pixmap.fill(Qt::darkCyan);
    view->setPixmap(pixmap);
    view->setGeometry(frame);
    return view;
}

QPushButton* button(QWidget* screen, const QRect& frame)
{
    auto* pressed = new QPushButton(QStringLiteral("关注"), screen);
    pressed->setObjectName("plantedButton");
    pressed->setGeometry(frame);
    return pressed;
}

// A row as the app lays one out: an avatar with its badge drawn over it, a name that fits, a
// note ended with "…" where it was cut, and a button of its own.
void cleanRow(QWidget* screen)
{
    picture(screen, "avatar", QRect(10, 10, 40, 40));
    // Siblings made later stack on top, so the badge has to come after the avatar.
    picture(screen, "badge", QRect(38, 38, 12, 12));
    text(screen, QStringLiteral("游泳达人"), QRect(60, 12, 120, 18));
    QLabel* note = text(screen, {}, QRect(60, 32, 200, 18));
    // The text is set only now because the cut is measured in the label's own font.
    note->setText(note->fontMetrics().elidedText(QStringLiteral("0123456789").repeated(20), Qt::ElideRight, 200));
    button(screen, QRect(300, 18, 60, 24));
}

using Plant = std::function<void(QWidget* screen)>;
}
// A QTest column stores values by metatype, so the function type must be declared as one, and the
// macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Plant)

// The check every grab goes through sees each fault it names, and passes a screen without one.
class ScreenCheckTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachPlantedFaultIsCaught_data()
    {
        QTest::addColumn<Plant>("plant");
        QTest::addColumn<QString>("caught");
        QTest::newRow("clean row") << Plant([](QWidget*) {}) << QString();
        QTest::newRow("text partly under a button") << Plant([](QWidget* s) {
            text(s, QStringLiteral("游泳达人游泳达人游泳"), QRect(60, 70, 150, 18));
            // The text reaches from 60 to about 200 and this button, stacked above it, starts at
            // 170.
            button(s, QRect(170, 66, 60, 24));
        }) << QStringLiteral("plantedText \"游泳达人游泳达人游泳\"'s text lies partly under plantedButton");
        QTest::newRow("picture over a badge") << Plant([](QWidget* s) {
            // Placed 28 in from the cover's corner, as the clean row's badge is from the avatar's;
            // only the order of creation differs, so here the cover hides it.
            picture(s, "coverBadge", QRect(238, 98, 12, 12));
            picture(s, "cover", QRect(210, 70, 40, 40));
        }) << QStringLiteral("are pictures drawn over each other");
        QTest::newRow("text cut without an ellipsis")
            << Plant([](QWidget* s) { text(s, QStringLiteral("游泳达人游泳达人游泳送"), QRect(60, 70, 44, 18)); })
            << QStringLiteral("plantedText \"游泳达人游泳达人游泳送\" is cut without an ellipsis");
        QTest::newRow("text run into its neighbour") << Plant([](QWidget* s) {
            text(s, QStringLiteral("游泳达人游泳达人游泳"), QRect(60, 70, 150, 18));
            // Starts at 180, about 20 before the first text ends.
            text(s, QStringLiteral("刚刚"), QRect(180, 70, 40, 18));
        }) << QStringLiteral("plantedText \"游泳达人游泳达人游泳\"'s text runs into plantedText \"刚刚\"'s");
        QTest::newRow("label past the screen")
            << Plant([](QWidget* s) { text(s, QStringLiteral("刚刚"), QRect(350, 70, 40, 18)); })
            << QStringLiteral("plantedText \"刚刚\" lies outside the screen");
    }
    void eachPlantedFaultIsCaught()
    {
        QFETCH(Plant, plant);
        QFETCH(QString, caught);
        QWidget screen;
        screen.setFixedSize(375, 667);
        cleanRow(&screen);
        plant(&screen);
        screen.show();
        const QStringList problems = ScreenCheck::problems(&screen);
        // A planted fault passes if its sentence is anywhere in the joined report, so further
        // problems do not fail it; only the clean row demands an empty list.
        if (caught.isEmpty())
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        else
            QVERIFY2(problems.join("; ").contains(caught), qPrintable(problems.join("; ")));
    }
};

LUMEKO_TEST(ScreenCheckTest)
#include "ScreenCheckTest.moc"
