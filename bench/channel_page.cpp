// One page of a home channel as the channel page reads it on the pool: the reply's JSON parsed,
// 20 feed items filled and each item's text measured (video descriptions capped at five lines
// of 12-point text). Its floor is the same JSON parse and the same text measurements alone,
// without records; the page should cost at most 1.5x its floor. The ratio prints after the
// table.

#include "core/net/HotFeedCommands.h"
#include "feeds/WaterfallMetrics.h"

#include "GoalReporter.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QByteArray pageJson()
{
    QFile file(QStringLiteral(LUMEKO_TEST_DATA_DIR "/feed-page-20.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("feed-page-20.json not found in the tests' data folder");
    return file.readAll();
}

QVariantMap parse(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object().toVariantMap();
}

const qreal column = WaterfallMetrics::columnWidth(375);

// The text an item is measured by, read from the reply's map.
QString measuredText(const QVariantMap& item)
{
    const QString kind = item.value("element_type").toString();
    if (kind == QLatin1String("1"))
        return item.value("video_note").toString();
    return item.value(kind == QLatin1String("2") ? "activity_note" : "question_text").toString();
}

void BM_ChannelPage(benchmark::State& state)
{
    const QByteArray json = pageJson();
    const float cap = WaterfallMetrics::lineCap(column, 12);
    const HotFeedCommands::ItemMeasure measure = [cap](VideoListModel& item) {
        item.cellHeight = WaterfallMetrics::itemTextHeight(item, column, cap, false);
    };
    qsizetype made = 0;
    for (auto _ : state) {
        const auto items = HotFeedCommands::feedItems(parse(json), measure);
        made = items ? items->size() : 0;
        benchmark::DoNotOptimize(items);
    }
    if (made != 20)
        state.SkipWithError("the page did not give 20 items");
}

void BM_ChannelPageFloor(benchmark::State& state)
{
    const QByteArray json = pageJson();
    for (auto _ : state) {
        float total = 0;
        const QVariantMap reply = parse(json);
        for (const QVariant& item : reply.value("data").toMap().value("page_result").toList())
            total += WaterfallMetrics::textHeight(measuredText(item.toMap()), column);
        benchmark::DoNotOptimize(total);
    }
}
}

BENCHMARK(BM_ChannelPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChannelPageFloor)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return GoalReporter::run(argc, argv,
                             {{"channel page / its floor (parse and measure)", "BM_ChannelPage", "BM_ChannelPageFloor",
                               1.5}});
}
