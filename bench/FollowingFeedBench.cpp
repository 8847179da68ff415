// The following feed at 20 and at 1,000 items: reading the items' row heights and building the
// table for them (per item), and one scroll step. Each row is measured once, while the reply is
// read, and only rows in view get widgets, so the 1,000-item figures should stay within 1.2x
// (building, per item) and 1.5x (scroll step) of the 20-item ones. Both goals count
// instructions (see InstructionCount); the ratios print after the table.
#include "core/model/VideoListModel.h"
#include "feeds/FollowingFeedTableSource.h"
#include "feeds/FollowingFeedViewController.h"
#include "platform/ui/TableView.h"

#include "GoalReporter.h"
#include "InstructionCount.h"

#include <QApplication>

namespace {
// Videos with descriptions of one to four lines and, every fourth, an answered question.
FollowingFeedViewController::Items makeItems(int count)
{
    FollowingFeedViewController::Items items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<VideoListModel>();
        item->element_type = i % 4 == 3 ? QStringLiteral("3") : QStringLiteral("1");
        item->video_note = QStringLiteral("今天的训练打卡，坚持就是胜利！").repeated(1 + i % 4);
        item->question_text = QStringLiteral("怎样才能提高跑步的耐力？").repeated(1 + i % 3);
        item->user_name = QStringLiteral("林教练");
        item->praise_count = QString::number(i * 37);
        item->upload_time = QStringLiteral("2026-12-13 07:30:00.0");
        items.append(item);
    }
    return items;
}

// The page answers at once with `items`, as a reply would after decoding.
void showPage(FollowingFeedViewController& page, const FollowingFeedViewController::Items& items)
{
    using Pages = PagedList<FollowingFeedViewController::Items::value_type>;
    page.pages()->setLoader([&items](int, const Pages::Reply& reply) { reply.take(items); });
    page.pages()->reloadFirstPage();
}

void BM_BuildAndSize(benchmark::State& state)
{
    const int count = int(state.range(0));
    FollowingFeedViewController page;
    page.loadViewIfNeeded();
    for (auto _ : state) {
        FollowingFeedViewController::Items items = makeItems(count);
        for (const auto& item : items)
            FollowingFeedTableSource::measureItem(*item);
        showPage(page, items);
        benchmark::DoNotOptimize(page.focusTable()->visibleCells().size());
    }
}

void BM_ScrollStep(benchmark::State& state)
{
    FollowingFeedViewController page;
    page.loadViewIfNeeded();
    const int count = int(state.range(0));
    FollowingFeedViewController::Items items = makeItems(count);
    for (const auto& item : items)
        FollowingFeedTableSource::measureItem(*item);
    showPage(page, items);
    TableView* table = page.focusTable();
    // Both lists step from the top of the same row of the items' twelve-row pattern, so both
    // bring in and send out the same rows: only the length of the list differs.
    const int start = count / 2 / 12 * 12 + 8;
    table->setContentOffset(QPointF(0, table->rectForRow(IndexPath(start, 0)).top()));
    qreal step = 200;
    for (auto _ : state) {
        table->scrollBy(step);
        step = -step;
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
}
}

BENCHMARK(BM_BuildAndSize)->ArgName("items")->Arg(20)->Arg(1000)->Apply(InstructionCount::countable);
BENCHMARK(BM_ScrollStep)->ArgName("items")->Arg(20)->Arg(1000)->Apply(InstructionCount::countable);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return GoalReporter::run(argc, argv,
                             {{"building and sizing, per item: 1,000 / 20",
                               "BM_BuildAndSize/items:1000",
                               "BM_BuildAndSize/items:20",
                               1.2,
                               20.0 / 1000.0,
                               false,
                               {},
                               true},
                              {"one scroll step: 1,000 / 20",
                               "BM_ScrollStep/items:1000",
                               "BM_ScrollStep/items:20",
                               1.5,
                               1,
                               false,
                               {},
                               true}});
}
