#include "platform/ui/CollectionView.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>

namespace {
// A tile showing its item's number.
class Tile : public CollectionViewCell {
    Q_OBJECT
public:
    explicit Tile(const QString& identifier) : CollectionViewCell(identifier), number(new QLabel(this))
    {
        number->setObjectName("number");
    }
    void resizeEvent(QResizeEvent*) override { number->setGeometry(rect()); }
    QLabel* number;
};

// Tiles of many widths and heights, so that lines hold two to six of them and wrap differently
// whenever one comes or goes; a short second section below the long one.
class Tiles : public CollectionViewDataSource {
public:
    struct Item {
        int number;
        QSizeF size;
    };
    QList<QList<Item>> sections;
    int made = 0;

    Item make()
    {
        const int n = made++;
        return {n, QSizeF(40 + (n * 53) % 150, 30 + (n * 29) % 60)};
    }
    static Tiles sample()
    {
        Tiles tiles;
        tiles.sections = {{}, {}};
        for (int i = 0; i < 900; ++i)
            tiles.sections[0].append(tiles.make());
        for (int i = 0; i < 40; ++i)
            tiles.sections[1].append(tiles.make());
        return tiles;
    }

    int numberOfSections(CollectionView&) override { return int(sections.size()); }
    int numberOfItems(CollectionView&, int section) override { return int(sections[section].size()); }
    QSizeF sizeForItem(CollectionView&, const IndexPath& path) override
    {
        return sections[path.section][path.row].size;
    }
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override
    {
        auto* tile = static_cast<Tile*>(view.dequeueReusableCell("tile"));
        tile->number->setText(QString::number(sections[path.section][path.row].number));
        return tile;
    }
    // Where the item numbered `number` is now.
    IndexPath find(int number) const
    {
        for (int s = 0; s < sections.size(); ++s)
            for (int i = 0; i < sections[s].size(); ++i)
                if (sections[s][i].number == number)
                    return {s, i};
        return {-1, -1};
    }
};

// A grid on a phone window, as the share panel and the channel editor set theirs up.
struct Grid {
    Grid(TestHarness& harness, Tiles& tiles)
        : harness(harness), layout(new FlowLayout), view(new CollectionView(layout, &window)), driver(&window)
    {
        layout->minimumInteritemSpacing = 6;
        layout->minimumLineSpacing = 8;
        layout->sectionInset = QMarginsF(10, 12, 10, 20);
        view->setGeometry(0, 64, 375, 603);
        view->registerClass<Tile>("tile");
        view->setDataSource(&tiles);
        view->reloadData();
        window.show();
    }
    // What the user sees: each number shown, and where its tile lies in the window, found by
    // looking at points over the view.
    QMap<int, QRect> shown() const
    {
        QMap<int, QRect> tiles;
        for (int y = 64; y < 64 + 603; y += 7)
            for (int x = 0; x < 375; x += 7) {
                auto* label = qobject_cast<QLabel*>(window.childAt(x, y));
                if (label && label->objectName() == "number") {
                    const QWidget* tile = label->parentWidget();
                    tiles[label->text().toInt()] = QRect(tile->mapTo(&window, QPoint(0, 0)), tile->size());
                }
            }
        return tiles;
    }
    // The number on the first tile at or below a window point, or -1.
    int numberFrom(QPoint point) const
    {
        for (; point.y() < 64 + 603; point.ry() += 2) {
            auto* label = qobject_cast<QLabel*>(window.childAt(point));
            if (label && label->objectName() == "number")
                return label->text().toInt();
        }
        return -1;
    }
    // A finger drags the content up by `distance` points, in strokes of 400.
    void dragUp(int distance)
    {
        for (; distance > 0; distance -= 400) {
            const int stroke = qMin(distance, 400);
            driver.drag(QPoint(187, 560), QPoint(187, 560 - stroke), 10);
            // Past the end it springs back.
            harness.advance(ScrollView::springMs + 50);
        }
    }

    TestHarness& harness;
    Window window;
    FlowLayout* layout;
    CollectionView* view;
    ScreenDriver driver;
};
}

class FlowLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An item coming or going inside a long section lays it out again only from the change down
    // to what is shown. What the user sees, there and on every screen dragged to afterwards down
    // to the end, is what a grid made afresh with the new items shows, and so is the length.
    void aChangeShowsWhatAFreshGridShows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("where");
        for (const char* change : {"insert", "delete"})
            for (const char* where : {"first", "middle", "in view", "line start in view", "below view", "end"})
                QTest::addRow("%s %s", change, where) << QString(change) << QString(where);
    }
    void aChangeShowsWhatAFreshGridShows()
    {
        QFETCH(QString, change);
        QFETCH(QString, where);
        TestHarness harness;
        Tiles tiles = Tiles::sample();
        Grid grid(harness, tiles);
        grid.dragUp(6000);
        QVERIFY(grid.view->contentOffset().y() > 5000);

        // The item to change, by its number: as the user sees it for the ones in view.
        int number = 0;
        if (where == "middle")
            number = 450;
        else if (where == "in view")
            number = grid.numberFrom({187, 64 + 300});
        else if (where == "line start in view")
            number = grid.numberFrom({12, 64 + 300});
        else if (where == "below view")
            number = 700;
        else if (where == "end")
            number = 899;
        QVERIFY2(number >= 0, "no tile at the point");
        const IndexPath at = tiles.find(number);
        const int row = where == "end" && change == "insert" ? at.row + 1 : at.row;
        if (change == "insert") {
            tiles.sections[0].insert(row, tiles.make());
            grid.view->insertItems(0, row, 1);
        } else {
            tiles.sections[0].removeAt(row);
            grid.view->deleteItems(0, row, 1);
        }
        // The rest waits until it is looked at.
        QVERIFY(!grid.layout->isComplete());

        Grid fresh(harness, tiles);
        while (true) {
            fresh.view->setContentOffset(grid.view->contentOffset());
            const QMap<int, QRect> shown = grid.shown();
            QVERIFY(!shown.isEmpty());
            QCOMPARE(shown, fresh.shown());
            if (grid.view->contentOffset().y() >= grid.view->maximumOffset().y())
                break;
            grid.dragUp(500);
        }
        QVERIFY(grid.layout->isComplete());
        QCOMPARE(grid.view->contentSize(), fresh.view->contentSize());
        QCOMPARE(grid.view->contentOffset(), fresh.view->maximumOffset());
        QVERIFY(grid.shown().contains(tiles.sections[1].last().number));
    }

    // Sections coming or going while a changed one still waits to be laid out: what shows down
    // to the end is still what a fresh grid shows.
    void sectionsChangeAroundAChangedOne_data()
    {
        QTest::addColumn<QString>("change");
        for (const char* change : {"above", "in its place", "below"})
            QTest::newRow(change) << QString(change);
    }
    void sectionsChangeAroundAChangedOne()
    {
        QFETCH(QString, change);
        TestHarness harness;
        Tiles tiles = Tiles::sample();
        Grid grid(harness, tiles);
        tiles.sections[0].removeAt(40);
        grid.view->deleteItems(0, 40, 1);
        QVERIFY(!grid.layout->isComplete());
        QList<Tiles::Item> few;
        for (int i = 0; i < 7; ++i)
            few.append(tiles.make());
        if (change == "above") {
            tiles.sections.insert(0, few);
            grid.view->insertSections(0, 1);
        } else if (change == "in its place") {
            tiles.sections[0] = few;
            grid.view->reloadSections(0, 1);
        } else {
            tiles.sections.append(few);
            grid.view->insertSections(2, 1);
        }
        Grid fresh(harness, tiles);
        while (true) {
            fresh.view->setContentOffset(grid.view->contentOffset());
            QCOMPARE(grid.shown(), fresh.shown());
            if (grid.view->contentOffset().y() >= grid.view->maximumOffset().y())
                break;
            grid.dragUp(1500);
        }
        QCOMPARE(grid.view->contentSize(), fresh.view->contentSize());
    }

    // A finger back at the top of a grid changed far below sees the first lines unchanged, and
    // dragging down from there meets the change where it is.
    void aChangeBelowLeavesTheTopAsItWas()
    {
        TestHarness harness;
        Tiles tiles = Tiles::sample();
        Grid grid(harness, tiles);
        const QMap<int, QRect> top = grid.shown();
        tiles.sections[0].removeAt(300);
        grid.view->deleteItems(0, 300, 1);
        tiles.sections[0].insert(10, tiles.make());
        grid.view->insertItems(0, 10, 1);
        Grid fresh(harness, tiles);
        QCOMPARE(grid.shown(), fresh.shown());
        QVERIFY(grid.shown() != top);
        for (int i = 0; i < 12; ++i) {
            grid.dragUp(700);
            fresh.view->setContentOffset(grid.view->contentOffset());
            QCOMPARE(grid.shown(), fresh.shown());
        }
    }
};

LUMEKO_TEST(FlowLayoutTest)
#include "FlowLayoutTest.moc"
