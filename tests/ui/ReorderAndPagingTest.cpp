/*
 * Checks, through simulated touches on a window, that cards in a grid can be dragged to a new
 * place and that a paging scroll view reports when it comes to rest. Cards is both data source and
 * reorder delegate, so its names show the moves the view reported and its taps what was selected.
 * Drags are followed by moving the harness clock on by the length of the animation, and results
 * are read after that.
 */
#include "platform/ui/CollectionView.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ReorderableCollectionView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Nine cards in a grid of three; the first one is pinned.
class Cards : public CollectionViewDataSource, public CollectionViewReorderDelegate {
public:
    QStringList names{"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    QList<IndexPath> taps;
    int numberOfItems(CollectionView&, int) override { return int(names.size()); }
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath&) override
    {
        CollectionViewCell* cell = view.dequeueReusableCell("card");
        cell->setBackgroundColor(Qt::white);
        return cell;
    }
    void didSelectItem(CollectionView&, const IndexPath& path) override { taps.append(path); }
    bool mayMoveItem(const IndexPath& path) override { return path.item() != 0; }
    bool mayMoveItem(const IndexPath&, const IndexPath& to) override { return to.item() != 0; }
    // QList::move takes the name out and puts it back at the target, so those between shift by
    // one: from 5 to 1, f lands second and b to e each go one place right.
    void didMoveItem(const IndexPath& from, const IndexPath& to) override { names.move(from.item(), to.item()); }
};

QPoint centre(CollectionView& view, int item)
{
    // Frames are in content coordinates. Adding the view's position gives window coordinates only
    // while the scroll offset is zero, as it is here, where three rows of 100 fit into 400.
    return view.layout()->frameForItem(IndexPath::forItem(item)).center().toPoint() + view.pos();
}
}

class ReorderAndPagingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDraggedItemTakesItsNewPlace()
    {
        TestHarness harness;
        Window window;
        window.resize(300, 400);
        auto* layout = new FlowLayout;
        layout->itemSize = QSizeF(100, 100);
        layout->minimumInteritemSpacing = 0;
        layout->minimumLineSpacing = 0;
        ReorderableCollectionView view(layout, &window);
        view.setGeometry(0, 0, 300, 400);
        view.registerClass<CollectionViewCell>("card");
        Cards cards;
        view.setDataSource(&cards);
        view.setReorderDelegate(&cards);
        view.reloadData();
        window.show();
        ScreenDriver driver(&window);

        driver.drag(centre(view, 5), centre(view, 1), 10);
        harness.advance(ReorderableCollectionView::dropMs);
        QCOMPARE(cards.names, (QStringList{"a", "f", "b", "c", "d", "e", "g", "h", "i"}));
        QVERIFY(!view.isReordering());
        QVERIFY(view.cellForItem(IndexPath::forItem(1))->isVisible());

        // The pinned card neither moves nor gives up its place; a plain tap still selects.
        driver.drag(centre(view, 0), centre(view, 4), 10);
        driver.drag(centre(view, 7), centre(view, 0), 10);
        harness.advance(ReorderableCollectionView::dropMs);
        QCOMPARE(cards.names.first(), QString("a"));
        driver.tapAt(centre(view, 2));
        // The whole list is compared, so a drag that also selected a card would fail here.
        QCOMPARE(cards.taps, QList<IndexPath>{IndexPath::forItem(2)});
    }

    void aPagerReportsEveryRest()
    {
        TestHarness harness;
        Window window;
        window.resize(300, 200);
        ScrollView pager(&window);
        pager.setGeometry(0, 0, 300, 200);
        pager.setPagingEnabled(true);
        pager.setBounces(false);
        pager.setContentSize(QSizeF(900, 200));
        pager.setContentOffset(QPointF(300, 0));
        window.show();
        // Made after the offset is set to the middle page, so only rests that follow the drags are
        // counted.
        QSignalSpy rests(&pager, &ScrollView::didEndDecelerating);
        ScreenDriver driver(&window);

        driver.drag(QPoint(200, 100), QPoint(20, 100));
        harness.advance(ScrollView::springMs);
        QCOMPARE(rests.count(), 1);
        // The drag of 180 covers more than half of a 300-point page, so the pager goes on from 300
        // to 600, its last page.
        QCOMPARE(pager.contentOffset(), QPointF(600, 0));
        // A short swipe settles back where it started, and says so.
        driver.drag(QPoint(100, 100), QPoint(160, 100));
        harness.advance(ScrollView::springMs);
        QCOMPARE(rests.count(), 2);
        QCOMPARE(pager.contentOffset(), QPointF(600, 0));
        // A list inside it hands a sideways drag to the pager.
        ScrollView list(pager.contentView());
        list.setGeometry(600, 0, 300, 200);
        list.setContentSize(QSizeF(300, 2000));
        // A child added to a parent already on screen stays hidden until it is shown.
        list.show();
        driver.drag(QPoint(100, 100), QPoint(290, 110));
        harness.advance(ScrollView::springMs);
        QCOMPARE(rests.count(), 3);
        QCOMPARE(pager.contentOffset(), QPointF(300, 0));
        // The finger went 190 across and 10 down; the list must keep none of those 10.
        QCOMPARE(list.contentOffset(), QPointF(0, 0));
    }
};

LUMEKO_TEST(ReorderAndPagingTest)
#include "ReorderAndPagingTest.moc"
