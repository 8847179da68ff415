/*
 * Checks a flow layout and its collection view together on 5000 equal items. The test compares
 * computed frames and content length with hand-worked values, scrolls far to see that cells are
 * reused rather than piled up, and then taps one item to check that a window point reaches the
 * right index path.
 */
#include "platform/ui/CollectionView.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
class Covers : public CollectionViewDataSource {
public:
    int items = 5000;
    QList<IndexPath> taps;
    int numberOfItems(CollectionView&, int) override { return items; }
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override
    {
        CollectionViewCell* cell = view.dequeueReusableCell("cover");
        cell->setBackgroundColor(QColor::fromHsv(path.item() * 7 % 360, 120, 230));
        return cell;
    }
    void didSelectItem(CollectionView&, const IndexPath& path) override { taps.append(path); }
};
}

class CollectionViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void flowLayoutPlacesItemsInLines()
    {
        TestHarness harness;
        Window window;
        auto* layout = new FlowLayout;
        layout->itemSize = QSizeF(115, 150);
        layout->minimumInteritemSpacing = 5;
        layout->minimumLineSpacing = 5;
        layout->sectionInset = QMarginsF(5, 5, 5, 5);
        auto* view = new CollectionView(layout, &window);
        view->setGeometry(0, 64, 375, 603);
        view->registerClass<CollectionViewCell>("cover");
        Covers covers;
        view->setDataSource(&covers);
        view->reloadData();
        window.show();
        // Three to a line: 5 + 3 x 115 + 2 x 5 + 5 = 365 of 375.
        QCOMPARE(layout->frameForItem({0, 2}), QRectF(245, 5, 115, 150));
        QCOMPARE(layout->frameForItem({0, 3}), QRectF(5, 160, 115, 150));
        // 5000 items at three to a line make 1667 lines, the last holding two. Each takes 150 + 5,
        // less the gap after the last line, plus the insets of 5 above and below: 258390.
        QCOMPARE(view->contentSize().height(), 5 + 1667 * 155.0 - 5 + 5);

        const int bound = int(view->findChildren<CollectionViewCell*>().size());
        // Lines repeat every 155 points, so a view 603 high can touch five at most, or 15 cells.
        // After scrolling, one more line of three is allowed.
        QVERIFY(bound <= 3 * 5);
        for (int i = 0; i < 200; ++i)
            view->scrollBy(137);
        QVERIFY(view->findChildren<CollectionViewCell*>().size() <= bound + 3);

        view->setContentOffset(QPointF(0, 0));
        // The offset must be back at 0 for this sum: x 190 lies in the second column (125 to 240)
        // and content y 170 in the second line (160 to 310), which is item 4.
        ScreenDriver(&window).tapAt({130 + 60, 64 + 160 + 10});
        QCOMPARE(covers.taps, QList<IndexPath>({{0, 4}}));
    }
};

LUMEKO_TEST(CollectionViewTest)
#include "CollectionViewTest.moc"
