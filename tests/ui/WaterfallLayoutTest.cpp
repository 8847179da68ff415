#include "platform/ui/CollectionView.h"
#include "platform/ui/WaterfallLayout.h"
#include "platform/ui/Window.h"
#include "tests/support/TestHarness.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

namespace {
// Items of a given height each, and a header per section of a given height.
class Heights : public CollectionViewDataSource {
public:
    QList<QList<qreal>> sections;
    QList<qreal> headers;
    int numberOfSections(CollectionView&) override { return int(sections.size()); }
    int numberOfItems(CollectionView&, int section) override { return int(sections[section].size()); }
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath&) override
    {
        return view.dequeueReusableCell("item");
    }
    QSizeF sizeForItem(CollectionView&, const IndexPath& path) override
    {
        return {100, sections[path.section][path.item()]};
    }
    qreal heightForHeader(CollectionView&, int section) override { return headers.value(section); }
    ReusableView* viewForHeader(CollectionView& view, int) override { return view.dequeueReusableHeader("header"); }
};

// A list of two columns on a 375-point window, as the feeds set it up.
struct TwoColumns {
    TwoColumns() : layout(new WaterfallLayout), view(layout, &window)
    {
        layout->columnSpacing = 9;
        layout->interitemSpacing = 10;
        layout->sectionInset = QMarginsF(10, 15, 10, 0);
        view.setGeometry(0, 0, 375, 600);
        view.registerClass<CollectionViewCell>("item");
        view.registerHeader("header", []() { return new ReusableView; });
    }
    void show(Heights& heights)
    {
        view.setDataSource(&heights);
        view.reloadData();
    }
    TestHarness harness;
    Window window;
    WaterfallLayout* layout;
    CollectionView view;
};
}

class WaterfallLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachItemGoesUnderTheShortestColumn()
    {
        TwoColumns list;
        WaterfallLayout* layout = list.layout;
        CollectionView& view = list.view;
        Heights heights;
        heights.sections = {{100, 50, 30, 80, 40}};
        heights.headers = {120};
        list.show(heights);
        // Column width (375 - 20 - 9) / 2 = 173; the header is above the insets.
        QCOMPARE(layout->frameForHeader(0), QRectF(0, 0, 375, 120));
        QCOMPARE(layout->frameForItem({0, 0}), QRectF(10, 135, 173, 100));
        QCOMPARE(layout->frameForItem({0, 1}), QRectF(192, 135, 173, 50));
        QCOMPARE(layout->frameForItem({0, 2}), QRectF(192, 195, 173, 30));
        QCOMPARE(layout->frameForItem({0, 3}), QRectF(192, 235, 173, 80));
        // Equal columns: the left one.
        QCOMPARE(layout->frameForItem({0, 4}), QRectF(10, 245, 173, 40));
        QCOMPARE(view.contentSize().height(), 315.0);
        QVERIFY(view.headerView(0));
        QCOMPARE(view.headerView(0)->geometry(), QRect(0, 0, 375, 120));

        heights.headers = {0};
        view.reloadData();
        QVERIFY(layout->frameForHeader(0).isNull());
        QVERIFY(!view.headerView(0));
        QCOMPARE(layout->frameForItem({0, 0}).y(), 15.0);
    }

    void theItemsInViewAreFoundAtAnyScroll()
    {
        TwoColumns list;
        WaterfallLayout* layout = list.layout;
        CollectionView& view = list.view;
        Heights heights;
        QList<qreal> many;
        for (int i = 0; i < 3000; ++i)
            many.append(150 + (i * 37) % 120);
        heights.sections = {many.mid(0, 1000), many.mid(1000)};
        heights.headers = {0, 80};
        list.show(heights);
        for (qreal top : {0.0, 777.0, 60000.0, 130000.0, view.contentSize().height() - 300}) {
            const QRectF rect(0, top, 375, 600);
            QList<IndexPath> expected;
            for (int s = 0; s < 2; ++s)
                for (int i = 0; i < heights.sections[s].size(); ++i)
                    if (layout->frameForItem({s, i}).intersects(rect))
                        expected.append({s, i});
            QList<IndexPath> found = layout->itemsInRect(rect);
            std::sort(found.begin(), found.end());
            QCOMPARE(found, expected);
        }
        view.setContentOffset(QPointF(0, layout->frameForHeader(1).y() - 100));
        QVERIFY(view.headerView(1));
        QVERIFY(view.findChildren<CollectionViewCell*>().size() < 20);
    }
};

LUMEKO_TEST(WaterfallLayoutTest)
#include "WaterfallLayoutTest.moc"
