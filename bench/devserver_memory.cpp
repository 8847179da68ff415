// The dev server's memory over 20,000 commands, each an envelope as large as the server takes
// (two feed items, about 3.5 KB of JSON): what it keeps of them is bounded, so its resident
// size after the first 5,000 is what it stays at. Counters: resident MiB after 5,000 and after
// 20,000, the growth, and how many envelopes it kept. Its goal: the resident size after 20,000
// at most 1.1 times that after 5,000. (At 2,000 the allocator has not settled yet: the size
// there swung from 44 to 53 MiB between runs, which alone made the ratio reach 1.16.)
#include "tools/devserver/DevServer.h"

#include "RatioLine.h"
#include "ResidentMemory.h"
#include "tools/devserver/transport/WireCodec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <httplib.h>

namespace {
constexpr int requests = 20000;
constexpr int settled = 5000;
const QString mac = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
// What the run measured, for the goal; 0 when it did not get through.
double residentAfterSettled = 0;
double residentAtEnd = 0;

std::string sealedEnvelope()
{
    QFile file(QStringLiteral(LUMEKO_TEST_DATA_DIR) + "/feed-page-20.json");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("feed-page-20.json is missing");
    const QVariantList items = QJsonDocument::fromJson(file.readAll())
                                   .object()
                                   .value("data")
                                   .toObject()
                                   .value("page_result")
                                   .toArray()
                                   .toVariantList();
    const QVariantMap envelope{{"base", QVariantMap{{"command", "getclientversion"}}},
                               {"info", QVariantMap{{"items", items.mid(0, 2)}}}};
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(envelope)).toJson(QJsonDocument::Compact);
    return WireCodec::encrypt(json, mac).toStdString();
}
}

static void BM_DevServerMemoryOverRequests(benchmark::State& state)
{
    DevServer server;
    if (!server.start())
        return state.SkipWithError("the dev server did not start");
    httplib::Client client("127.0.0.1", server.port());
    const httplib::Params form{{"data", sealedEnvelope()}, {"mac", mac.toStdString()}, {"imei", "lumeko"}};
    int sent = 0;
    double afterSettled = 0;
    for (auto _ : state) {
        const auto reply = client.Post("/lumeko/zqv/vszqvfori.do", form);
        if (!reply || reply->status != 200) {
            const std::string why = "request " + std::to_string(sent + 1)
                + " failed: " + (reply ? std::to_string(reply->status) : httplib::to_string(reply.error()));
            return state.SkipWithError(why.c_str());
        }
        if (++sent == settled)
            afterSettled = ResidentMemory::mebibytes();
    }
    const double atEnd = ResidentMemory::mebibytes();
    residentAfterSettled = afterSettled;
    residentAtEnd = atEnd;
    state.counters["rss_after_5000_MiB"] = afterSettled;
    state.counters["rss_after_20000_MiB"] = atEnd;
    state.counters["growth_MiB"] = atEnd - afterSettled;
    state.counters["envelopes_kept"] = double(server.received().size());
}
BENCHMARK(BM_DevServerMemoryOverRequests)->Iterations(requests)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A run that did not get through is missed, as with the other benchmarks' goals.
    const double ratio = residentAfterSettled > 0 ? residentAtEnd / residentAfterSettled : 999;
    return printRatioLine("devserver-resident-after-20000-vs-5000", ratio, 1.10) ? 0 : 2;
}
