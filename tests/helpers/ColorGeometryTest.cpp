/*
 * Checks the colour parser and the widget geometry helpers. The colour rows pair a text with the
 * colour it must give, opaque black being the answer to text that is refused. The geometry tests
 * use plain widgets that are never shown.
 */
#include "helpers/ColorCommon.h"
#include "helpers/ViewGeometry.h"
#include "tests/support/TestRegistry.h"

#include <QTest>
#include <QWidget>

class ColorGeometryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        const QColor black(0, 0, 0);
        QColor translucent(0, 0, 0);
        translucent.setAlphaF(0.3f);
        QTest::newRow("#ffffff") << "#ffffff" << QColor(255, 255, 255);
        QTest::newRow("ffffff") << "ffffff" << QColor(255, 255, 255);
        QTest::newRow("upper case") << "#FFFFFF" << QColor(255, 255, 255);
        QTest::newRow("accent") << "#00a0e9" << QColor(0x00, 0xa0, 0xe9);
        QTest::newRow("secondary") << "#8497a2" << QColor(0x84, 0x97, 0xa2);
        // Only six digits are taken as a colour, so three, eight and none all give black.
        QTest::newRow("short form") << "#fff" << black;
        QTest::newRow("eight digits") << "ffffffff" << black;
        QTest::newRow("bar and one digit") << "ffffff|1" << black;
        QTest::newRow("empty") << "" << black;
        QTest::newRow("with alpha") << "000000|0.3" << translucent;
        QTest::newRow("with alpha and #") << "#000000|0.3" << translucent;
    }
    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const QColor color = colorWithHexColor(text);
        // rgb() leaves out the transparency, so alpha needs its own comparison.
        QCOMPARE(color.rgb(), expected.rgb());
        QCOMPARE(color.alpha(), expected.alpha());
    }

    void settersKeepTheOtherComponents()
    {
        QWidget parent;
        auto* view = new QWidget(&parent);
        view->setGeometry(10, 20, 30, 40);
        ViewGeometry::setWidth(view, 100);
        QCOMPARE(view->geometry(), QRect(10, 20, 100, 40));
        // Moving the centre keeps the width: 200 - 100 / 2 puts x at 150. The vertical centre
        // stays at 20 + 40 / 2 = 40.
        ViewGeometry::setCenterX(view, 200);
        QCOMPARE(ViewGeometry::centerX(view), 200.0);
        QCOMPARE(ViewGeometry::centerY(view), 40.0);
        ViewGeometry::setY(view, 5);
        QCOMPARE(view->geometry(), QRect(150, 5, 100, 40));
        // This is x plus width, 150 + 100, whereas QRect::right() would give 249.
        QCOMPARE(ViewGeometry::right(view), 250.0);
        QCOMPARE(ViewGeometry::left(view), ViewGeometry::x(view));
    }

    void removeAllSubviews()
    {
        QWidget view;
        // A widget without children must be accepted as well.
        ViewGeometry::removeAllSubviews(&view);
        new QWidget(&view);
        new QWidget(&view);
        ViewGeometry::removeAllSubviews(&view);
        // The children have to be gone from the parent when the call returns, not at some later
        // turn of the event loop.
        QVERIFY(view.findChildren<QWidget*>().isEmpty());
    }
};

LUMEKO_TEST(ColorGeometryTest)
#include "ColorGeometryTest.moc"
