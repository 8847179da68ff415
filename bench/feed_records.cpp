// Building feed items from a list reply, as the list pages do on their background queue:
// a captured page of 20 items, and the same items repeated to 1,000. "per_item" is the time
// per item and should stay flat from 20 to 1,000. The goal counts instructions, which a busy
// machine does not change: the program runs itself under callgrind for each size, counting only
// the filling. Without valgrind the goal falls back to CPU time, and says so.

#include "core/model/VideoListModel.h"

#include "GoalReporter.h"
#include "RatioLine.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <valgrind/callgrind.h>

namespace {
QString dataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("LUMEKO_TEST_DATA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStringLiteral(LUMEKO_TEST_DATA_DIR);
}

// The captured page's JSON with its items repeated to `count` (each item its own text, so
// the parsed maps share nothing, as in a real reply).
QByteArray pageJson(int count)
{
    QFile file(dataFolder() + "/feed-page-20.json");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("feed-page-20.json not found; set LUMEKO_TEST_DATA");
    QJsonObject page = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject data = page.value("data").toObject();
    const QJsonArray captured = data.value("page_result").toArray();
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(captured.at(i % captured.size()));
    data.insert("page_result", items);
    page.insert("data", data);
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

// As the request service reads a reply: Qt's parse, then its variant maps.
QVariantMap parse(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object().toVariantMap();
}

void reportPerItem(benchmark::State& state, qsizetype items)
{
    if (items != state.range(0))
        state.SkipWithError("the page did not give every item");
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    state.counters["per_item"] =
        benchmark::Counter(double(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The records alone, from a reply already parsed. A list keeps its records while it shows
// them: letting them go is not part of filling, so it is left out of the time.
void BM_FillFeedItems(benchmark::State& state)
{
    const QVariantMap reply = parse(pageJson(int(state.range(0))));
    qsizetype made = 0;
    for (auto _ : state) {
        auto items = VideoListModel::pageItems(reply);
        made = items.size();
        benchmark::DoNotOptimize(items.constData());
        state.PauseTiming();
        items.clear();
        state.ResumeTiming();
    }
    reportPerItem(state, made);
}

// From the reply's JSON text to the records.
void BM_ParseAndFillFeedPage(benchmark::State& state)
{
    const QByteArray json = pageJson(int(state.range(0)));
    qsizetype made = 0;
    for (auto _ : state) {
        const auto items = VideoListModel::pageItems(parse(json));
        made = items.size();
        benchmark::DoNotOptimize(items.constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * json.size());
    reportPerItem(state, made);
}
}

BENCHMARK(BM_FillFeedItems)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseAndFillFeedPage)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

namespace {
// Under callgrind: fills `count` items `rounds` times, instructions counted only meanwhile.
constexpr int rounds = 5;
int fillUnderCallgrind(int count)
{
    const QVariantMap reply = parse(pageJson(count));
    for (int round = 0; round < rounds; ++round) {
        CALLGRIND_TOGGLE_COLLECT;
        auto items = VideoListModel::pageItems(reply);
        CALLGRIND_TOGGLE_COLLECT;
        if (items.size() != count)
            return 1;
    }
    return 0;
}

// Instructions per item when filling `count` items, counted by callgrind; below 0 when it
// could not be counted.
double instructionsPerItem(const QString& valgrind, const char* self, int count)
{
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("callgrind.out"));
    QProcess run;
    run.setStandardErrorFile(QProcess::nullDevice());
    run.start(valgrind,
              {"--tool=callgrind", "--collect-atstart=no", "--callgrind-out-file=" + out, QString::fromLocal8Bit(self),
               "--fill-under-callgrind=" + QString::number(count)});
    if (!run.waitForFinished(600000) || run.exitCode() != 0)
        return -1;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("totals:") || line.startsWith("summary:"))
            return QString::fromLatin1(line).section(' ', 1, 1).toDouble() / double(rounds * count);
    }
    return -1;
}
}

int main(int argc, char** argv)
{
    const char* fill = "--fill-under-callgrind=";
    if (argc == 2 && std::strncmp(argv[1], fill, std::strlen(fill)) == 0)
        return fillUnderCallgrind(std::atoi(argv[1] + std::strlen(fill)));
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    const double few = valgrind.isEmpty() ? -1 : instructionsPerItem(valgrind, argv[0], 20);
    const double many = few > 0 ? instructionsPerItem(valgrind, argv[0], 1000) : -1;
    // Per item: 1,000 items against 20, each divided by its count.
    const bool counted = few > 0 && many > 0;
    if (counted)
        std::printf("instructions per item filled: %.0f at 20 items, %.0f at 1,000\n", few, many);
    else
        std::fprintf(stderr, "callgrind could not count (is valgrind installed?): the goal is read in CPU time\n");
    // The times per item stay in the table; on a machine without valgrind the goal reads them.
    std::vector<GoalReporter::Goal> goals;
    if (!counted)
        goals.push_back({"filling records, CPU time per item, 1,000 / 20", "BM_FillFeedItems/1000",
                         "BM_FillFeedItems/20", 1.2, 20.0 / 1000, false, "feed-fill-instructions-per-item-1000-vs-20"});
    const int timed = GoalReporter::run(argc, argv, goals);
    if (!counted)
        return timed;
    return printRatioLine("feed-fill-instructions-per-item-1000-vs-20", many / few, 1.2) && timed == 0 ? 0 : 1;
}
