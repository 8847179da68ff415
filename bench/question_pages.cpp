// The question lists of the "vu" tab. Their records are built and their rows measured on the
// worker pool: a page of 20 should cost at most 1.5 times the floor, which is Qt parsing the
// same bytes and measuring the same question texts with nothing else. On the main thread only
// the appending is left: taking page 50 should cost at most 1.5 times taking page 1, counted in
// instructions (see InstructionCount).

#include "core/net/QuestionCommands.h"
#include "core/ui/RowHeights.h"
#include "platform/foundation/Sandbox.h"
#include "qa/QuestionListPage.h"
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/world/StateStore.h"

#include "GoalReporter.h"
#include "InstructionCount.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {
constexpr int pageSize = 20;
constexpr int appendIterations = 40;

QByteArray replyBytes()
{
    StateStore store;
    SampleQuestions questions(store, []() { return QStringLiteral("http://127.0.0.1:8080/media"); });
    const QVariantList page = questions.featuredPage(0, pageSize);
    const QVariantMap reply{{"base", QVariantMap{{"status", "0"}, {"errtext", ""}}},
                            {"data", QVariantMap{{"page_result", page}}}};
    return QJsonDocument::fromVariant(reply).toJson(QJsonDocument::Compact);
}

QVariantMap parse(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object().toVariantMap();
}

void BM_QuestionRecords(benchmark::State& state)
{
    const QByteArray bytes = replyBytes();
    for (auto _ : state) {
        const QuestionItems items = QuestionCommands::parseQuestions(parse(bytes));
        benchmark::DoNotOptimize(items.constData());
    }
}

// The floor: the same bytes parsed, the same texts measured, no records.
void BM_ParseAndMeasureOnly(benchmark::State& state)
{
    const QByteArray bytes = replyBytes();
    for (auto _ : state) {
        const QVariantMap reply = parse(bytes);
        qreal total = 0;
        for (const QVariant& item : reply.value("data").toMap().value("page_result").toList())
            total += RowHeights::questionTextHeight(item.toMap().value("question_text").toString(), 375, false);
        benchmark::DoNotOptimize(total);
    }
}

// A page that arrives at once, as the reply handler hands it to the list on the main thread.
QuestionItems& readyPage()
{
    static QuestionItems page = QuestionCommands::parseQuestions(parse(replyBytes()));
    return page;
}

void instantPage(int, QObject*, std::function<void(const QuestionItems&)> done, FailureHandler)
{
    done(readyPage());
}

// The list takes page `range(0)` (counted from 0) after holding the pages before it. Each
// iteration first reloads the pages before it with the clock paused, which costs far more than
// the page timed: the iterations are fixed, or the benchmark library, aiming at a minimum of
// timed time, would reload for many minutes.
void BM_AppendPage(benchmark::State& state)
{
    QuestionListPage list(
        {QStringLiteral("benchTable"), instantPage, {QStringLiteral("benchReload"), QString()}, false});
    list.resize(375, 667);
    list.show();
    list.loadViewIfNeeded();
    for (auto _ : state) {
        InstructionCount::pause(state);
        list.reloadFirstPage();
        for (int page = 1; page < state.range(0); ++page)
            list.loadNextPage();
        InstructionCount::resume(state);
        list.loadNextPage();
    }
    if (list.items().size() != pageSize * (state.range(0) + 1))
        state.SkipWithError("the list did not take every page");
}
}

BENCHMARK(BM_QuestionRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseAndMeasureOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendPage)
    ->Arg(1)
    ->Arg(50)
    ->Iterations(appendIterations)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(InstructionCount::countable);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    QApplication app(argc, argv);
    // The caches the list writes live in this run's own folder, not the user's: runs side by
    // side (as the instruction counts go) never read each other's.
    Sandbox::setRoot(home.path());
    return GoalReporter::run(
        argc, argv,
        {{"a page of 20 to measured records / parsing and measuring alone", "BM_QuestionRecords",
          "BM_ParseAndMeasureOnly", 1.5},
         {"main thread, appending page 50 / page 1", "BM_AppendPage/50", "BM_AppendPage/1", 1.5, 1, false, {}, true}});
}
