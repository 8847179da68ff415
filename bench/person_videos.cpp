// The videos list of a person's page at 20 videos against 1,000: a reload and one scroll step,
// with the page's own row and its shape (a section per video, a gap above all but the first).
// Row heights are measured once per record and kept in it, so neither step should cost more
// than 1.5x at 1,000, counted in instructions (see InstructionCount). The ratios print after the
// table.
#include "core/model/VideoListModel.h"
#include "people/PersonPageVideoTableViewCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"

#include "GoalReporter.h"
#include "InstructionCount.h"

#include <QApplication>

namespace {
std::shared_ptr<VideoListModel> sampleVideo(int i)
{
    auto video = std::make_shared<VideoListModel>();
    video->video_id = QString::number(30000 + i);
    video->user_id = QStringLiteral("10002");
    video->video_note = i % 3 == 0 ? QStringLiteral("间歇跑八组，配速四分半，最后两组明显吃力，下次先把热身做足")
                                   : QStringLiteral("核心训练");
    video->upload_time = QStringLiteral("2026-11-28 08:00:00.0");
    video->praise_count = QString::number(i);
    video->comment_count = QString::number(i * 7);
    video->gift_count = QString::number(i % 5);
    return video;
}

class Videos : public TableViewDataSource {
public:
    explicit Videos(int count)
    {
        for (int i = 0; i < count; ++i)
            videos.append(sampleVideo(i));
    }
    QList<std::shared_ptr<VideoListModel>> videos;

    int numberOfSections(TableView&) override { return int(videos.size()); }
    int numberOfRows(TableView&, int) override { return 1; }
    qreal heightForRow(TableView&, const IndexPath& path) override
    {
        return PersonPageVideoTableViewCell::heightFor(*videos.at(path.section));
    }
    qreal heightForHeader(TableView&, int section) override { return section > 0 ? 10 : 0.01; }
    qreal heightForFooter(TableView&, int) override { return 0.01; }
    TableViewCell* cellForRow(TableView& table, const IndexPath& path) override
    {
        auto* cell = static_cast<PersonPageVideoTableViewCell*>(
            table.dequeueReusableCell(PersonPageVideoTableViewCell::reuseIdentifier));
        cell->fill(*videos.at(path.section), path);
        return cell;
    }
};

std::unique_ptr<TableView> makeTable(Videos& videos)
{
    auto table = std::make_unique<TableView>(TableView::Style::Grouped);
    table->resize(375, 603);
    table->registerClass<PersonPageVideoTableViewCell>(PersonPageVideoTableViewCell::reuseIdentifier);
    table->setDataSource(&videos);
    table->reloadData();
    return table;
}

void BM_Reload(benchmark::State& state)
{
    Videos videos(int(state.range(0)));
    auto table = makeTable(videos);
    table->setContentOffset(QPointF(0, table->maximumOffset().y() / 2));
    for (auto _ : state) {
        table->reloadData();
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
}

void BM_ScrollStep(benchmark::State& state)
{
    Videos videos(int(state.range(0)));
    auto table = makeTable(videos);
    // Both lists step from the top of the same row of the videos' three-row pattern, so both
    // bring in and send out rows of the same heights: only the length of the list differs.
    const int start = videos.videos.size() / 2 / 3 * 3;
    table->setContentOffset(QPointF(0, table->rectForRow(IndexPath(start, 0)).top()));
    qreal step = 200;
    for (auto _ : state) {
        table->scrollBy(step);
        step = -step;
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
}
}

BENCHMARK(BM_Reload)
    ->ArgName("videos")
    ->Arg(20)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(InstructionCount::countable);
BENCHMARK(BM_ScrollStep)
    ->ArgName("videos")
    ->Arg(20)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(InstructionCount::countable);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return GoalReporter::run(
        argc, argv,
        {{"reload: 1,000 / 20", "BM_Reload/videos:1000", "BM_Reload/videos:20", 1.5, 1, false, {}, true},
         {"scroll step: 1,000 / 20", "BM_ScrollStep/videos:1000", "BM_ScrollStep/videos:20", 1.5, 1, false, {}, true}});
}
