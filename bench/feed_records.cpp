// Building feed items from a list reply, as the list pages do on their background queue:
// a captured page of 20 items, and the same items repeated to 1,000. "per_item" is the time
// per item and should stay flat from 20 to 1,000.

#include "core/model/VideoListModel.h"
#include "platform/foundation/JsonVariantReader.h"

#include "MedianRatioReporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString dataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("LUMEKO_TEST_DATA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../tests/data"));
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

// As the request service reads a reply: keys shared across the items, as a real list has them.
QVariantMap parse(const QByteArray& json)
{
    return JsonVariantReader::readObject(json).value_or(QVariantMap());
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

int main(int argc, char** argv)
{
    // Per item: the time for 1,000 over the time for 20, each divided by its count.
    return MedianRatioReporter::run(argc, argv,
                                    {{"filling records, per item, 1,000 / 20", "BM_FillFeedItems/1000",
                                      "BM_FillFeedItems/20", 1.2, 20.0 / 1000},
                                     // The reader's parse of a 1.2 MB reply into maps as well, for comparison: no goal.
                                     {"parsing and filling, per item, 1,000 / 20", "BM_ParseAndFillFeedPage/1000",
                                      "BM_ParseAndFillFeedPage/20", 0, 20.0 / 1000}});
}
