// Lists at 100 items against the same lists at 10,000: building one (its first screen of rows),
// one scroll step, a page of 20 more arriving at the end, an item reloaded and an item inserted
// and deleted in view. Each in both shapes the feeds use: one section holding every item, and
// one section per item. Rows exist only while in view and the offsets are indexed, so each
// ratio should stay near 1. Each goal counts instructions (see InstructionCount): timed, these
// ratios swung between 0.85 and 1.85 from run to run of one build on a shared machine.
#include "platform/ui/CollectionView.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/TableView.h"

#include "GoalReporter.h"
#include "InstructionCount.h"

#include <QApplication>
#include <QLabel>

namespace {
constexpr int pageSize = 20;

class BenchCell : public TableViewCell {
    Q_OBJECT
public:
    explicit BenchCell(const QString& identifier) : TableViewCell(identifier)
    {
        title = new QLabel(this);
        title->setGeometry(15, 4, 300, 20);
        detail = new QLabel(this);
        detail->setGeometry(15, 24, 300, 16);
    }
    QLabel* title;
    QLabel* detail;
};

class BenchTile : public CollectionViewCell {
    Q_OBJECT
public:
    explicit BenchTile(const QString& identifier) : CollectionViewCell(identifier)
    {
        title = new QLabel(this);
        title->setGeometry(5, 5, 100, 20);
    }
    QLabel* title;
};

// Items either all in one section or one to a section, with a gap under each such section as
// the feeds have.
class Items : public TableViewDataSource, public CollectionViewDataSource {
public:
    Items(int count, bool sectionPerItem) : count(count), perItem(sectionPerItem) {}
    int count;
    bool perItem;

    int sections() const { return perItem ? count : 1; }
    int itemsIn() const { return perItem ? 1 : count; }
    int itemOf(const IndexPath& path) const { return perItem ? path.section : path.row; }

    int numberOfSections(TableView&) override { return sections(); }
    int numberOfRows(TableView&, int) override { return itemsIn(); }
    qreal heightForRow(TableView&, const IndexPath& path) override { return itemOf(path) % 3 == 0 ? 60 : 44; }
    qreal heightForFooter(TableView&, int) override { return perItem ? 10 : 0; }
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override
    {
        auto* cell = static_cast<BenchCell*>(table.dequeueReusableCell("row"));
        cell->title->setText(QStringLiteral("第 %1 条视频").arg(itemOf(path)));
        cell->detail->setText(QStringLiteral("3分钟前"));
        return cell;
    }

    int numberOfSections(CollectionView&) override { return sections(); }
    int numberOfItems(CollectionView&, int) override { return itemsIn(); }
    QSizeF sizeForItem(CollectionView&, const IndexPath& path) override
    {
        return QSizeF(180, itemOf(path) % 3 == 0 ? 240 : 200);
    }
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override
    {
        auto* cell = static_cast<BenchTile*>(view.dequeueReusableCell("tile"));
        cell->title->setText(QStringLiteral("第 %1 条视频").arg(itemOf(path)));
        return cell;
    }
};

// The two list kinds behind one set of steps: how each is made, and its calls for sections
// and for items (rows) coming, going and being reloaded.
struct Table {
    using View = TableView;
    static std::unique_ptr<TableView> make(Items& items)
    {
        auto table = std::make_unique<TableView>();
        table->resize(375, 603);
        table->registerClass<BenchCell>("row");
        table->setDataSource(&items);
        table->reloadData();
        return table;
    }
    static qsizetype shown(TableView& table) { return table.visibleCells().size(); }
    static IndexPath middleInView(TableView& table) { return table.indexPathsForVisibleRows().value(3); }
    static constexpr auto insertSections = &TableView::insertSections;
    static constexpr auto deleteSections = &TableView::deleteSections;
    static constexpr auto reloadSections = &TableView::reloadSections;
    static constexpr auto insertItems = &TableView::insertRows;
    static constexpr auto deleteItems = &TableView::deleteRows;
    static constexpr auto reloadItems = &TableView::reloadRows;
};

struct Collection {
    using View = CollectionView;
    static std::unique_ptr<CollectionView> make(Items& items)
    {
        auto* layout = new FlowLayout;
        layout->minimumInteritemSpacing = 5;
        layout->minimumLineSpacing = 5;
        layout->sectionInset = QMarginsF(5, 0, 5, items.perItem ? 0 : 5);
        auto view = std::make_unique<CollectionView>(layout);
        view->resize(375, 603);
        view->registerClass<BenchTile>("tile");
        view->setDataSource(&items);
        view->reloadData();
        return view;
    }
    static qsizetype shown(CollectionView& view) { return view.visibleCells().size(); }
    static IndexPath middleInView(CollectionView& view) { return view.indexPathsForVisibleItems().value(3); }
    static constexpr auto insertSections = &CollectionView::insertSections;
    static constexpr auto deleteSections = &CollectionView::deleteSections;
    static constexpr auto reloadSections = &CollectionView::reloadSections;
    static constexpr auto insertItems = &CollectionView::insertItems;
    static constexpr auto deleteItems = &CollectionView::deleteItems;
    static constexpr auto reloadItems = &CollectionView::reloadItems;
};

// `count` items from `at` on: as sections when each item has one, else as items of the one section.
template <class View, class SectionCall, class ItemCall>
void change(View& view, bool perItem, const IndexPath& at, int count, SectionCall sections, ItemCall items)
{
    if (perItem)
        (view.*sections)(at.section, count);
    else
        (view.*items)(at.section, at.row, count);
}

// Where item `index` is in the list's shape.
IndexPath itemPath(const Items& items, int index)
{
    return items.perItem ? IndexPath{index, 0} : IndexPath{0, index};
}

// Benchmark arguments: the item count, and 1 for one section per item.
Items itemsFor(const benchmark::State& state)
{
    return Items(int(state.range(0)), state.range(1) != 0);
}

template <class List> void BM_Build(benchmark::State& state)
{
    Items items = itemsFor(state);
    for (auto _ : state) {
        auto view = List::make(items);
        benchmark::DoNotOptimize(List::shown(*view));
    }
}

// The same, and then every section indexed: a long table indexes what its first screens
// show before them and the rest right after, which this adds back.
void BM_BuildAndIndexAll(benchmark::State& state)
{
    Items items = itemsFor(state);
    for (auto _ : state) {
        auto view = Table::make(items);
        benchmark::DoNotOptimize(view->rectForRow(itemPath(items, items.count - 1)));
    }
}

template <class List> void BM_ScrollStep(benchmark::State& state)
{
    Items items = itemsFor(state);
    auto view = List::make(items);
    // Down into the middle, then a third of a screen back and forth.
    view->setContentOffset(QPointF(0, view->maximumOffset().y() / 2));
    qreal step = 200;
    for (auto _ : state) {
        view->scrollBy(step);
        step = -step;
        benchmark::DoNotOptimize(List::shown(*view));
    }
}

// The user has scrolled to the end and the next page arrives; the page goes again untimed.
template <class List> void BM_PageArrives(benchmark::State& state)
{
    Items items = itemsFor(state);
    auto view = List::make(items);
    view->setContentOffset(view->maximumOffset());
    for (auto _ : state) {
        items.count += pageSize;
        const IndexPath page = itemPath(items, items.count - pageSize);
        change(*view, items.perItem, page, pageSize, List::insertSections, List::insertItems);
        benchmark::DoNotOptimize(List::shown(*view));
        InstructionCount::pause(state);
        items.count -= pageSize;
        change(*view, items.perItem, page, pageSize, List::deleteSections, List::deleteItems);
        view->setContentOffset(view->maximumOffset());
        InstructionCount::resume(state);
    }
}

// An item in view reloaded: its section when each item has one, its row otherwise.
template <class List> void BM_ReloadItem(benchmark::State& state)
{
    Items items = itemsFor(state);
    auto view = List::make(items);
    view->setContentOffset(QPointF(0, view->maximumOffset().y() / 2));
    const IndexPath path = List::middleInView(*view);
    for (auto _ : state) {
        change(*view, items.perItem, path, 1, List::reloadSections, List::reloadItems);
        benchmark::DoNotOptimize(List::shown(*view));
    }
}

// One item comes in the middle of the screen and goes again.
template <class List> void BM_InsertDeleteInView(benchmark::State& state)
{
    Items items = itemsFor(state);
    auto view = List::make(items);
    view->setContentOffset(QPointF(0, view->maximumOffset().y() / 2));
    const IndexPath path = List::middleInView(*view);
    for (auto _ : state) {
        ++items.count;
        change(*view, items.perItem, path, 1, List::insertSections, List::insertItems);
        --items.count;
        change(*view, items.perItem, path, 1, List::deleteSections, List::deleteItems);
        benchmark::DoNotOptimize(List::shown(*view));
    }
}

void shapes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"items", "sectionPerItem"});
    for (int perItem : {0, 1})
        for (int count : {100, 10000})
            b->Args({count, perItem});
}

BENCHMARK_TEMPLATE(BM_Build, Table)->Apply(shapes)->Apply(InstructionCount::countable);
BENCHMARK(BM_BuildAndIndexAll)->Apply(shapes)->Apply(InstructionCount::countable);
BENCHMARK_TEMPLATE(BM_ScrollStep, Table)->Apply(shapes)->Apply(InstructionCount::countable);
BENCHMARK_TEMPLATE(BM_PageArrives, Table)->Apply(shapes)->Apply(InstructionCount::countable);
BENCHMARK_TEMPLATE(BM_ReloadItem, Table)->Apply(shapes)->Apply(InstructionCount::countable);
BENCHMARK_TEMPLATE(BM_InsertDeleteInView, Table)->Apply(shapes)->Apply(InstructionCount::countable);
BENCHMARK_TEMPLATE(BM_Build, Collection)->Apply(shapes)->Apply(InstructionCount::countable);
BENCHMARK_TEMPLATE(BM_ScrollStep, Collection)->Apply(shapes)->Apply(InstructionCount::countable);
BENCHMARK_TEMPLATE(BM_PageArrives, Collection)->Apply(shapes)->Apply(InstructionCount::countable);
BENCHMARK_TEMPLATE(BM_ReloadItem, Collection)->Apply(shapes)->Apply(InstructionCount::countable);
BENCHMARK_TEMPLATE(BM_InsertDeleteInView, Collection)->Apply(shapes)->Apply(InstructionCount::countable);

std::vector<GoalReporter::Goal> goals()
{
    std::vector<GoalReporter::Goal> all;
    for (const char* list : {"Table", "Collection"})
        for (const char* step :
             {"BM_Build", "BM_ScrollStep", "BM_PageArrives", "BM_ReloadItem", "BM_InsertDeleteInView"})
            for (int perItem : {1, 0}) {
                const std::string name = std::string(step) + "<" + list + ">";
                const std::string shape = "/sectionPerItem:" + std::to_string(perItem);
                // A grid asks every item's size when it is built: per item. An item coming or
                // going inside one long section of a grid moves every later item in its lines.
                const bool build = std::string(step) == "BM_Build";
                const bool grid = std::string(list) == "Collection";
                // A table indexes whole sections, asking each row's height: built as one section
                // of 10,000 rows it asks all of them, about 40 instructions a row, which counts
                // 1.52 times the 100-row build on every run, so its limit is 2. A cell made per
                // row (thousands of instructions a row) passes it many times over; a cheap walk of
                // every row's height on each layout counts only 1.88 here, and is caught by the
                // scroll step, reload and insert goals of the same shape (7 times and more).
                const double limit = build ? (grid ? 1.2 : perItem ? 1.5 : 2.0) : 1.5;
                all.push_back({name + (perItem ? ", a section per item" : ", one section") + ": 10,000 / 100"
                                   + (build ? ", per item" : ""),
                               name + "/items:10000" + shape,
                               name + "/items:100" + shape,
                               limit,
                               build && grid ? 0.01 : 1,
                               false,
                               {},
                               true});
            }
    for (const char* shape : {"1", "0"})
        all.push_back({std::string("BM_Build<Table> and every section indexed, ")
                           + (shape[0] == '1' ? "a section per item" : "one section") + ": 10,000 / 100, per item",
                       std::string("BM_BuildAndIndexAll/items:10000/sectionPerItem:") + shape,
                       std::string("BM_BuildAndIndexAll/items:100/sectionPerItem:") + shape,
                       1.2,
                       0.01,
                       false,
                       {},
                       true});
    return all;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return GoalReporter::run(argc, argv, goals());
}

#include "TableBench.moc"
