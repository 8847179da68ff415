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

    // `count` items of varied heights: the first 1,000 in a section without a header, the rest
    // under an 80-point one.
    static Heights twoSections(int count)
    {
        QList<qreal> many;
        for (int i = 0; i < count; ++i)
            many.append(150 + (i * 37) % 120);
        Heights heights;
        heights.sections = {many.mid(0, 1000), many.mid(1000)};
        heights.headers = {0, 80};
        return heights;
    }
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
        Heights heights = Heights::twoSections(3000);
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

    // An item coming, going or changing height lays the list out again only from it down to
    // what is shown; the rest follows when it is looked at. What shows, and in the end every
    // frame and the height, are those of the list laid out afresh.
    void aChangeLaysOutFromItDownToWhatIsShown_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("at");
        for (const char* change : {"insert", "delete", "taller"})
            for (int at : {0, 1, 498, 1000, 1999})
                QTest::addRow("%s at %d", change, at) << QString(change) << at;
    }
    void aChangeLaysOutFromItDownToWhatIsShown()
    {
        QFETCH(QString, change);
        QFETCH(int, at);
        TwoColumns list;
        Heights heights = Heights::twoSections(2000);
        list.show(heights);
        CollectionView& view = list.view;
        view.setContentOffset(QPointF(0, list.layout->frameForItem({0, 500}).top() - 200));
        const int section = at / 1000;
        const int item = at % 1000;
        if (change == "insert") {
            heights.sections[section].insert(item, 333);
            view.insertItems(section, item, 1);
        } else if (change == "delete") {
            heights.sections[section].removeAt(item);
            view.deleteItems(section, item, 1);
        } else {
            heights.sections[section][item] += 95;
            view.reloadItems(section, item, 1);
        }
        // Only from the change down to the view's bottom.
        QVERIFY(!list.layout->isComplete());

        TwoColumns fresh;
        fresh.show(heights);
        for (CollectionViewCell* cell : view.visibleCells()) {
            const IndexPath path = view.indexPathsForVisibleItems().at(view.visibleCells().indexOf(cell));
            QCOMPARE(cell->geometry(),
                     fresh.layout->frameForItem(path).translated(-view.contentOffset()).toAlignedRect());
        }
        // Looking at the end lays out the rest, and the height is exact.
        QCOMPARE(list.layout->frameForItem({1, int(heights.sections[1].size()) - 1}),
                 fresh.layout->frameForItem({1, int(heights.sections[1].size()) - 1}));
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < heights.sections[s].size(); i += 97)
                QCOMPARE(list.layout->frameForItem({s, i}), fresh.layout->frameForItem({s, i}));
        QCOMPARE(list.layout->frameForHeader(1), fresh.layout->frameForHeader(1));
        view.setContentOffset(view.maximumOffset());
        QVERIFY(list.layout->isComplete());
        QCOMPARE(view.contentSize(), fresh.layout->contentSize());
    }
};

LUMEKO_TEST(WaterfallLayoutTest)
#include "WaterfallLayoutTest.moc"
