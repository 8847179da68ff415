/*
 * Checks the badges that TabBarCustomBadge puts on a TabBar: which view shows for a style, what it
 * reads, how large it is and where it sits. The badge tests build a bar with makeBar, drive it
 * through setBadgeStyle and read the result back from dotViews and numberViews, which list the
 * views by item index. Style 0 shows the dot, 1 the number and 2 neither. Icon width and badge top
 * have to be set before the first badge, since later changes move nothing.
 */
#include "core/shell/TabBarCustomBadge.h"
#include "platform/ui/TabBar.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>
#include <memory>

namespace {
// A bar of `items` items, `width` points wide, as laid out when the first badge is shown.
std::unique_ptr<TabBar> makeBar(int items = 4, int width = 375)
{
    // Nothing here shows the bar, so the tests ask isVisibleTo(bar): isVisible would be false for
    // a child of a hidden parent.
    auto bar = std::make_unique<TabBar>();
    QList<TabBarItem> list;
    for (int i = 0; i < items; ++i)
        list.append({QString::number(i), {}, {}});
    bar->setItems(list);
    bar->resize(width, 61);
    return bar;
}

QPointF centreOf(const QWidget* view)
{
    // QRect::center rounds down to a whole point, so the centre is taken in QRectF: a 14-point
    // label at y 18 gives 25, not 24.
    return QRectF(view->geometry()).center();
}
}

class TabBadgeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbersFitTheirLabel_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("9") << 9 << "9" << 14;
        QTest::newRow("10") << 10 << "10" << 20;
        QTest::newRow("99") << 99 << "99" << 20;
        QTest::newRow("100") << 100 << "..." << 20;
        QTest::newRow("2500") << 2500 << "..." << 20;
    }
    void numbersFitTheirLabel()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(int, width);
        auto bar = makeBar();
        // Half the icon width, 25, shifts the badge right of its slot's middle, which is 328.125
        // for item 3, so the label's left edge is due at 343.125.
        TabBarCustomBadge::setTabIconWidth(bar.get(), 50);
        TabBarCustomBadge::setBadgeTop(bar.get(), 25);
        TabBarCustomBadge::setBadgeStyle(bar.get(), 1, value, 3);
        QLabel* label = TabBarCustomBadge::numberViews(bar.get()).at(3);
        QVERIFY(label->isVisibleTo(bar.get()));
        QCOMPARE(label->text(), text);
        QCOMPARE(label->size(), QSize(width, 14));
        // Anchored at the middle of its left edge: x(3) - 10 with x(3) = 25 + 0.875 * 375.
        QVERIFY(qAbs(label->x() - (25 + 0.875 * 375 - 10)) <= 0.5);
        QVERIFY(qAbs(centreOf(label).y() - 25) <= 0.5);
    }

    void stylesSwitchAndItemsStayApart()
    {
        auto bar = makeBar();
        TabBarCustomBadge::setBadgeStyle(bar.get(), 1, 5, 3);
        // The lists are taken once; the later checks through them hold only if setBadgeStyle
        // reuses the views it built.
        const QList<QWidget*> dots = TabBarCustomBadge::dotViews(bar.get());
        const QList<QLabel*> numbers = TabBarCustomBadge::numberViews(bar.get());
        QCOMPARE(dots.size(), 4);
        TabBarCustomBadge::setBadgeStyle(bar.get(), 0, 0, 3);
        QVERIFY(!numbers[3]->isVisibleTo(bar.get()));
        QVERIFY(dots[3]->isVisibleTo(bar.get()));
        QCOMPARE(dots[3]->size(), QSize(10, 10));

        TabBarCustomBadge::setBadgeStyle(bar.get(), 1, 12, 1);
        QVERIFY(dots[3]->isVisibleTo(bar.get()));
        QVERIFY(numbers[1]->isVisibleTo(bar.get()));

        TabBarCustomBadge::setBadgeStyle(bar.get(), 2, 0, 3);
        QVERIFY(!dots[3]->isVisibleTo(bar.get()));
        QVERIFY(!numbers[3]->isVisibleTo(bar.get()));
        QVERIFY(numbers[1]->isVisibleTo(bar.get()));
    }

    void withoutGeometryTheDefaultsPlaceTheDots()
    {
        auto bar = makeBar();
        TabBarCustomBadge::setBadgeStyle(bar.get(), 0, 0, 0);
        const QList<QWidget*> dots = TabBarCustomBadge::dotViews(bar.get());
        // A slot is 93.75 wide and the default shift is 16, so dot 0 is centred near 62.875.
        const double slot = 375.0 / 4;
        for (int i = 0; i < 4; ++i) {
            QVERIFY(qAbs(centreOf(dots[i]).x() - (16 + slot * (i + 0.5))) <= 0.5);
            QVERIFY(qAbs(centreOf(dots[i]).y() - 11) <= 0.5);
        }
    }

    void theViewsKeepWhereTheyWereBuilt()
    {
        auto bar = makeBar();
        TabBarCustomBadge::setBadgeStyle(bar.get(), 0, 0, 3);
        QWidget* dot = TabBarCustomBadge::dotViews(bar.get()).at(3);
        const QRect built = dot->geometry();
        TabBarCustomBadge::setTabIconWidth(bar.get(), 80);
        TabBarCustomBadge::setBadgeTop(bar.get(), 40);
        bar->resize(320, 61);
        TabBarCustomBadge::setBadgeStyle(bar.get(), 0, 0, 3);
        // Placed anew, the dot would be centred at 40 + 0.875 * 320 = 320; it stays near 344, from
        // 16 + 0.875 * 375.
        QCOMPARE(dot->geometry(), built);
        QCOMPARE(TabBarCustomBadge::dotViews(bar.get()).size(), 4);
    }

    void anIndexOutsideTheItemsDoesNothing()
    {
        auto bar = makeBar();
        TabBarCustomBadge::setBadgeStyle(bar.get(), 1, 3, 4);
        TabBarCustomBadge::setBadgeStyle(bar.get(), 0, 0, -1);
        for (QWidget* dot : TabBarCustomBadge::dotViews(bar.get()))
            QVERIFY(!dot->isVisibleTo(bar.get()));
        for (QLabel* number : TabBarCustomBadge::numberViews(bar.get()))
            QVERIFY(!number->isVisibleTo(bar.get()));
        // The loop over the dots would pass on an empty list too; this shows that they exist and
        // are hidden.
        QCOMPARE(TabBarCustomBadge::dotViews(bar.get()).size(), 4);
    }

    void anyUndefinedNameReadsAndWritesOnTheBar()
    {
        auto bar = makeBar();
        QVERIFY(!bar->property("kSomethingElse").isValid());
        // setProperty returns false for a name that no Q_PROPERTY declares, although it stores the
        // value, so only the read back is checked.
        bar->setProperty("kSomethingElse", 7);
        QCOMPARE(bar->property("kSomethingElse").toInt(), 7);
    }
};

LUMEKO_TEST(TabBadgeTest)
#include "TabBadgeTest.moc"
