/*
 * Exercises a table view through scrolling, taps and pulls: how few cells it makes, when it asks
 * for row heights, which row a tap selects, and how its refresh header and footer change state.
 * ListScreen puts a table on a window with a numbered data source and a touch driver, and the
 * tests then change the source, reload and act on it. Cells count their own construction in a
 * counter shared by all tests, which ListScreen resets. Animations end only once the harness clock
 * is moved on.
 */
#include "platform/ui/ImageSequenceView.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>
#include <memory>

namespace {
class NumberCell : public TableViewCell {
    Q_OBJECT
public:
    explicit NumberCell(const QString& identifier) : TableViewCell(identifier)
    {
        ++made;
        label = new QLabel(this);
        label->setObjectName("numberLabel");
        label->setGeometry(15, 0, 200, 44);
    }
    // A reused cell still holds its last number; clearing it means a row that failed to set its
    // text would show blank, not a wrong number.
    void prepareForReuse() override { label->clear(); }
    QLabel* label;
    static inline int made = 0;
};

class Numbers : public TableViewDataSource {
public:
    int rows = 10000;
    QList<IndexPath> taps;
    int numberOfRows(TableView&, int) override { return rows; }
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override
    {
        // The cast holds only because ListScreen registers NumberCell under "number", so that must
        // happen before the first reload.
        auto* cell = static_cast<NumberCell*>(table.dequeueReusableCell("number"));
        cell->label->setText(QString::number(path.row));
        return cell;
    }
    void didSelectRow(TableView&, const IndexPath& path) override { taps.append(path); }
};

// One item to a section, as the feeds lay them out, with a gap under each; every height
// asked is counted.
class ItemSections : public Numbers {
public:
    int sections = 3000;
    // One counter per section. A test that raises the section count must resize this too, or the
    // new sections go uncounted.
    QList<int> asked = QList<int>(3000, 0);
    int numberOfSections(TableView&) override { return sections; }
    int numberOfRows(TableView&, int) override { return 1; }
    qreal heightForRow(TableView&, const IndexPath& path) override
    {
        if (path.section < asked.size())
            ++asked[path.section];
        return path.section % 3 == 0 ? 60 : 44;
    }
    qreal heightForFooter(TableView&, int) override { return 10; }
    // The height worked out apart from the table, to compare with its own. Three sections in a row
    // come to 70 + 54 + 54 = 178, so 3,000 of them make 178,000.
    qreal contentHeight() const
    {
        qreal total = 0;
        for (int s = 0; s < sections; ++s)
            total += (s % 3 == 0 ? 60 : 44) + 10;
        return total;
    }
};

// Members are built in the order declared, so the window exists before the table and driver that
// are given it. The table is a child of the window, which deletes it.
struct ListScreen {
    Window window;
    TableView* table = new TableView(TableView::Style::Plain, &window);
    Numbers numbers;
    ScreenDriver driver{&window};

    ListScreen()
    {
        // Has to come before the reload, which may already make cells.
        NumberCell::made = 0;
        table->setGeometry(0, 64, window.width(), window.height() - 64);
        table->registerClass<NumberCell>("number");
        table->setDataSource(&numbers);
        table->reloadData();
        window.show();
    }
    // Counts the cells attached anywhere below the table, whether or not they are in view.
    int cellWidgets() const { return int(table->findChildren<TableViewCell*>().size()); }
};

QList<QPixmap> frames(int count)
{
    QList<QPixmap> list;
    for (int i = 0; i < count; ++i) {
        QPixmap p(20, 20);
        // Hues step by 30 and must stay below 360, so a count of up to 12 gives valid, distinct
        // colours.
        p.fill(QColor::fromHsv(i * 30, 200, 200));
        list.append(p);
    }
    return list;
}
}

class TableViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tenThousandRowsHoldOnlyVisibleWidgets()
    {
        TestHarness harness;
        ListScreen screen;
        // The extra one allows for a row cut at both edges: a table 603 points tall needs
        // ceil(13.7) + 1 = 15.
        const int onScreen = int(std::ceil((screen.window.height() - 64) / 44.0)) + 1;
        QVERIFY(screen.cellWidgets() <= onScreen);
        QCOMPARE(screen.driver.text("numberLabel"), QStringLiteral("0"));
        int most = 0;
        for (int step = 0; step < 300; ++step) {
            // 97 is no multiple of 44, so the steps stop with rows cut at different places. In all
            // they cover 29,100 points, which leaves row 661 at the top.
            screen.table->scrollBy(97);
            most = qMax(most, screen.cellWidgets());
        }
        QVERIFY2(most <= onScreen + 2, qPrintable(QString::number(most)));
        // Unlike the count of widgets held, this one never falls, so it would also catch cells
        // being deleted and made anew instead of reused.
        QVERIFY(NumberCell::made <= onScreen + 2);
        // The rows in view show their own numbers.
        const IndexPath first = screen.table->indexPathsForVisibleRows().constFirst();
        QCOMPARE(first.row, int(screen.table->contentOffset().y() / 44));
        QCOMPARE(screen.table->cellForRow(first)->findChild<QLabel*>()->text(), QString::number(first.row));
        // To the far end, then by a finger drag.
        screen.table->scrollToRow({0, 9999}, TableView::ScrollPosition::Bottom, false);
        QCOMPARE(screen.table->indexPathsForVisibleRows().constLast().row, 9999);
        screen.driver.drag({200, 300}, {200, 500});
        harness.advance(ScrollView::springMs);
        QVERIFY(screen.cellWidgets() <= onScreen + 2);
    }

    // A long list asks what its first screens show before them, and the rest right after; what
    // needs the rest before then makes it be asked at once. Every section is asked once.
    void aLongListShowsItsFirstScreenBeforeAskingTheRest()
    {
        enum class Then { EventLoopRuns, LastRowWanted, SectionsArrive };
        for (const Then then : {Then::EventLoopRuns, Then::LastRowWanted, Then::SectionsArrive}) {
            TestHarness harness;
            ListScreen screen;
            ItemSections items;
            screen.table->setDataSource(&items);
            screen.table->reloadData();
            QCOMPARE(screen.driver.text("numberLabel"), QStringLiteral("0"));
            QCOMPARE(screen.table->numberOfSections(), 3000);
            // What the first screens show is answered without asking the rest.
            QCOMPARE(screen.table->rectForRow({1, 0}).top(), 70.0);
            QCOMPARE(screen.table->indexPathForRowAt({10, 75}), IndexPath(1, 0));
            // Guards the test itself: if every height had been asked by now, the cases below would
            // prove nothing.
            QVERIFY(items.asked.count(0) > 1000);
            switch (then) {
            case Then::EventLoopRuns:
                harness.settle();
                break;
            case Then::LastRowWanted:
                // The last row's place is the sum of all heights above it, so it cannot be found
                // without asking them.
                screen.table->scrollToRow({2999, 0}, TableView::ScrollPosition::Bottom, false);
                QCOMPARE(screen.table->indexPathsForVisibleRows().constLast(), IndexPath(2999, 0));
                break;
            case Then::SectionsArrive:
                // The source must hold the new sections before the table is told of them; the
                // counters grow along with it, the new ones starting at zero.
                items.sections += 20;
                items.asked.resize(items.sections);
                screen.table->insertSections(3000, 20);
                QCOMPARE(screen.table->numberOfSections(), 3020);
                break;
            }
            // Fails both for a section never asked and for one asked twice.
            QCOMPARE(items.asked, QList<int>(items.sections, 1));
            QCOMPARE(screen.table->contentSize().height(), items.contentHeight());
            screen.table->setContentOffset(screen.table->maximumOffset());
            QCOMPARE(screen.table->indexPathsForVisibleRows().constLast(), IndexPath(items.sections - 1, 0));
        }
    }

    void tapSelectsTheRowUnderTheFinger()
    {
        TestHarness harness;
        ListScreen screen;
        screen.table->scrollBy(440);
        // 162 in the window is 98 in the table; with the 440 scrolled that makes 538, and 538 / 44
        // falls in row 12.
        screen.driver.tapAt({100, 64 + 44 * 2 + 10});
        QCOMPARE(screen.numbers.taps, QList<IndexPath>({{0, 12}}));
        QVERIFY(screen.table->cellForRow({0, 12})->isSelected());
    }

    void pullDownRunsTheFramesAndRefreshes()
    {
        TestHarness harness;
        ListScreen screen;
        int refreshes = 0;
        auto* header = new RefreshHeader([&]() { ++refreshes; });
        header->setImages(frames(8), RefreshState::Pulling);
        header->setStateLabelHidden(true);
        header->setLastUpdatedTimeLabelHidden(true);
        screen.table->setRefreshHeader(header);
        auto states = std::make_shared<QList<RefreshState>>();
        // Connected before the first pull, and the list is later compared whole, so the short pull
        // must not change the state at all.
        connect(header, &RefreshHeader::stateChanged, header, [states](RefreshState s) { states->append(s); });

        // Not far enough: it springs back without refreshing.
        screen.driver.drag({200, 200}, {200, 260});
        harness.advance(ScrollView::springMs);
        QCOMPARE(refreshes, 0);
        QCOMPARE(screen.table->contentOffset().y(), 0.0);

        // Far enough: pulling runs the frames, letting go refreshes with the header open.
        screen.driver.drag({200, 200}, {200, 400});
        harness.advance(ScrollView::springMs);
        QCOMPARE(*states, QList<RefreshState>({RefreshState::Pulling, RefreshState::Refreshing}));
        QCOMPARE(refreshes, 1);
        QVERIFY(header->gifView()->isAnimating());
        // A negative offset means the content rests below the top edge, leaving the header's
        // height open while it refreshes.
        QCOMPARE(screen.table->contentOffset().y(), -qreal(RefreshHeader::headerHeight));
        const int frameBefore = header->gifView()->currentFrame();
        harness.advance(RefreshHeader::frameMs * 3);
        // The frames wrap round: from frame 6, three steps lead to frame 1.
        QCOMPARE(header->gifView()->currentFrame(), (frameBefore + 3) % 8);

        header->endRefreshing();
        harness.advance(ScrollView::springMs);
        QCOMPARE(header->state(), RefreshState::Idle);
        QVERIFY(!header->gifView()->isAnimating());
        QCOMPARE(screen.table->contentOffset().y(), 0.0);
    }

    void footerLoadsMoreUntilNoMoreData()
    {
        TestHarness harness;
        ListScreen screen;
        screen.numbers.rows = 30;
        screen.table->reloadData();
        int loads = 0;
        auto* footer = new RefreshFooter([&]() { ++loads; });
        screen.table->setRefreshFooter(footer);
        screen.table->scrollBy(200);
        QCOMPARE(loads, 0);
        // Far more than the 1,320 points the 30 rows take, so the table stops at its end, and
        // reaching it starts a load.
        screen.table->scrollBy(100000);
        QCOMPARE(loads, 1);
        QCOMPARE(footer->state(), RefreshState::Refreshing);
        QCOMPARE(footer->stateLabel()->text(), QStringLiteral("正在加载更多的数据..."));
        // Scrolling on at the end while a load is running must not start a second one.
        screen.table->scrollBy(50);
        QCOMPARE(loads, 1);

        screen.numbers.rows = 40;
        // The longer list is in place before the footer is released, so the next scroll has a new
        // end to reach.
        screen.table->reloadData();
        footer->endRefreshing();
        screen.table->scrollBy(100000);
        QCOMPARE(loads, 2);
        footer->endRefreshingWithNoMoreData();
        QCOMPARE(footer->stateLabel()->text(), QStringLiteral("已经全部加载完毕"));
        // Moving away and back reaches the end afresh, which would load again had the footer not
        // been told there is no more.
        screen.table->scrollBy(-100);
        screen.table->scrollBy(100000);
        QCOMPARE(loads, 2);
        footer->resetNoMoreData();
        QCOMPARE(footer->state(), RefreshState::Idle);
    }
};

LUMEKO_TEST(TableViewTest)
#include "TableViewTest.moc"
