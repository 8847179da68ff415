// Cost of a table of 100 rows against one of 10,000: building it (first screen of rows) and
// one scroll step. Rows exist only while in view, so both should cost about the same.
#include "platform/ui/TableView.h"
#include "bench/WidgetBenchMain.h"

#include <QLabel>
#include <benchmark/benchmark.h>
#include <map>

namespace {
class BenchCell : public TableViewCell {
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

class Rows : public TableViewDataSource {
public:
    explicit Rows(int count) : count_(count) {}
    int numberOfRows(TableView&, int) override { return count_; }
    qreal heightForRow(TableView&, const IndexPath& path) override { return path.row % 3 == 0 ? 60 : 44; }
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override
    {
        auto* cell = static_cast<BenchCell*>(table.dequeueReusableCell("row"));
        cell->title->setText(QStringLiteral("第 %1 条视频").arg(path.row));
        cell->detail->setText(QStringLiteral("3分钟前"));
        return cell;
    }

private:
    int count_;
};

std::unique_ptr<TableView> makeTable(Rows& rows)
{
    auto table = std::make_unique<TableView>();
    table->resize(375, 603);
    table->registerClass<BenchCell>("row");
    table->setDataSource(&rows);
    table->reloadData();
    return table;
}

void BM_BuildTable(benchmark::State& state)
{
    Rows rows(int(state.range(0)));
    for (auto _ : state) {
        auto table = makeTable(rows);
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
}

void BM_ScrollStep(benchmark::State& state)
{
    Rows rows(int(state.range(0)));
    auto table = makeTable(rows);
    // Down into the middle, then step by a third of a screen back and forth.
    table->setContentOffset(QPointF(0, table->maximumOffset().y() / 2));
    qreal step = 200;
    for (auto _ : state) {
        table->scrollBy(step);
        step = -step;
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
}

BENCHMARK(BM_BuildTable)->Arg(100)->Arg(10000);
BENCHMARK(BM_ScrollStep)->Arg(100)->Arg(10000);

// Prints, after the usual table, how much more 10,000 rows cost than 100.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            perIteration_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* name : {"BM_BuildTable", "BM_ScrollStep"}) {
            const double small = perIteration_[std::string(name) + "/100"];
            const double large = perIteration_[std::string(name) + "/10000"];
            if (small > 0)
                GetOutputStream() << name << ": 10000 rows / 100 rows = " << large / small << "\n";
        }
    }

private:
    std::map<std::string, double> perIteration_;
};
}

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return runWidgetBenchmarks(argc, argv, reporter);
}
