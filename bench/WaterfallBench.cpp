// The waterfall lists of the feeds at 100 and at 10,000 items: laying out every item (per item)
// and one scroll step. Heights are known before layout (measured while the reply was read), so
// laying out is linear and a scroll step finds the items in view by searching each column: the
// 10,000-item figures should stay within 1.2x (layout, per item) and 1.5x (scroll step) of
// the 100-item ones. One item coming and going in view is laid out from it down to what shows,
// the rest waiting to be looked at: within 1.5x in all. The ratios of the medians print after
// the table.
#include "bench/WidgetBenchMain.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/WaterfallLayout.h"

#include "RatioLine.h"
#include <QLabel>

#include <benchmark/benchmark.h>
#include <map>

namespace {
class BenchCell : public CollectionViewCell {
public:
    explicit BenchCell(const QString& identifier) : CollectionViewCell(identifier)
    {
        note = new QLabel(this);
        note->setGeometry(10, 183, 153, 40);
        name = new QLabel(this);
        name->setGeometry(50, 230, 120, 13);
    }
    QLabel* note;
    QLabel* name;
};

// Items sized as the feed sizes them: a fixed part per kind plus the stored text height.
class Items : public CollectionViewDataSource {
public:
    explicit Items(int count)
    {
        heights_.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            heights_.push_back(float(173 + (i % 3 == 0 ? 44 : 80)) + float((i * 37) % 5) * 19.5f);
    }
    int numberOfItems(CollectionView&, int) override { return int(heights_.size()); }
    void insert(int at) { heights_.insert(heights_.begin() + at, 250.f); }
    void remove(int at) { heights_.erase(heights_.begin() + at); }
    QSizeF sizeForItem(CollectionView&, const IndexPath& path) override { return {173, heights_[size_t(path.item())]}; }
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override
    {
        auto* cell = static_cast<BenchCell*>(view.dequeueReusableCell("item"));
        cell->note->setText(QStringLiteral("第 %1 个视频").arg(path.item()));
        cell->name->setText(QStringLiteral("林教练"));
        return cell;
    }

private:
    std::vector<float> heights_;
};

std::unique_ptr<CollectionView> makeList(Items& items)
{
    auto* layout = new WaterfallLayout;
    layout->columnSpacing = 9;
    layout->interitemSpacing = 10;
    layout->sectionInset = QMarginsF(10, 10, 10, 0);
    auto list = std::make_unique<CollectionView>(layout);
    list->resize(375, 554);
    list->registerClass<BenchCell>("item");
    list->setDataSource(&items);
    list->reloadData();
    return list;
}

void BM_LayoutWaterfall(benchmark::State& state)
{
    Items items(int(state.range(0)));
    auto list = makeList(items);
    for (auto _ : state) {
        list->reloadData();
        benchmark::DoNotOptimize(list->contentSize());
    }
    state.counters["per_item"] =
        benchmark::Counter(double(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ScrollWaterfall(benchmark::State& state)
{
    Items items(int(state.range(0)));
    auto list = makeList(items);
    // Into the middle, then a third of a screen back and forth.
    list->setContentOffset(QPointF(0, list->maximumOffset().y() / 2));
    qreal step = 200;
    for (auto _ : state) {
        list->scrollBy(step);
        step = -step;
        benchmark::DoNotOptimize(list->visibleCells().size());
    }
}

// One item comes in the middle of the screen and goes again: laid out from it down to what shows.
void BM_InsertDeleteInViewWaterfall(benchmark::State& state)
{
    Items items(int(state.range(0)));
    auto list = makeList(items);
    list->setContentOffset(QPointF(0, list->maximumOffset().y() / 2));
    const IndexPath path = list->indexPathsForVisibleItems().value(3);
    for (auto _ : state) {
        items.insert(path.item());
        list->insertItems(0, path.item(), 1);
        items.remove(path.item());
        list->deleteItems(0, path.item(), 1);
        benchmark::DoNotOptimize(list->visibleCells().size());
    }
}

BENCHMARK(BM_LayoutWaterfall)->Arg(100)->Arg(10000)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_ScrollWaterfall)->Arg(100)->Arg(10000)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_InsertDeleteInViewWaterfall)->Arg(100)->Arg(10000)->Repetitions(7)->ReportAggregatesOnly(true);

// Prints, after the usual table, the medians' ratios: 10,000 items against 100.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                median_[run.run_name.str()] = run.GetAdjustedCPUTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        report("BM_LayoutWaterfall", "waterfall-layout-per-item-10000-vs-100", 100.0 / 10000.0, 1.2);
        report("BM_ScrollWaterfall", "waterfall-scroll-step-10000-vs-100", 1.0, 1.5);
        report("BM_InsertDeleteInViewWaterfall", "waterfall-insert-delete-in-view-10000-vs-100", 1.0, 1.5);
    }

private:
    void report(const std::string& name, const char* ratio, double perItem, double goal)
    {
        GetOutputStream().flush();
        const double small = median_[name + "/100/repeats:7"];
        const double large = median_[name + "/10000/repeats:7"];
        printRatioLine(ratio, small > 0 ? large / small * perItem : 999, goal);
    }

    std::map<std::string, double> median_;
};
}

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return runWidgetBenchmarks(argc, argv, reporter);
}
