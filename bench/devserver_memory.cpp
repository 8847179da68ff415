// The dev server's memory over 20,000 commands, each an envelope as large as the server takes
// (two feed items, about 3.5 KB of JSON): what it keeps of them is bounded, so its memory after
// the first 5,000 is what it stays at. Two samples of the resident size swing with where the
// allocator's free pages happen to be (one run read 1.14 where the runs around it read 1.02 to
// 1.04), so the size is sampled every 250 requests from 5,000 to 20,000, each time after the
// allocator has given back the pages it holds free, and the goal reads the least-squares line
// through those 61 samples: its value at 20,000 at most 1.1 times its value at 5,000. A server
// that kept 200 bytes of every request would read about 1.07. Counters: the line's resident MiB
// at 5,000 and at 20,000, its slope in KiB per 1,000 requests, the spread of the samples about
// it, and beside them what the server keeps: the envelopes it holds for inspection (their
// number and KiB) and the size of its state.
// Then the dev server as a process of its own (the built lumeko-devserver, with a data folder),
// under 12 parallel uploads of 120 MiB clips with valid tokens and 12 more with a made-up token:
// what an upload holds in flight goes to the data folder, and a body without a valid token is
// refused unread. Its goal: the server's peak resident size (VmHWM) then at most twice its peak
// once started and idle.
#include "tools/devserver/DevServer.h"

#include "RatioLine.h"
#include "ResidentMemory.h"
#include "tools/devserver/transport/WireCodec.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/StateStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cmath>
#include <httplib.h>
#ifdef LUMEKO_MIMALLOC
#include <mimalloc.h>
#endif
#include <thread>
#include <vector>

namespace {
constexpr int requests = 20000;
constexpr int settled = 5000;
constexpr int sampleEvery = 250;
const QString mac = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
// What the run measured, for the goal; 0 when it did not get through.
double residentAfterSettled = 0;
double residentAtEnd = 0;
double idlePeak = 0;
double uploadsPeak = 0;

constexpr int parallelUploads = 12;
constexpr qint64 uploadBytes = qint64(120) << 20;
const char commandPath[] = "/lumeko/zqv/vszqvfori.do";
const std::string boundary = "lumeko-bench-boundary";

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

// One command to the server at `port`; its reply, or nothing when it did not answer.
std::optional<QVariantMap> command(quint16 port, const QVariantMap& envelope)
{
    httplib::Client client("127.0.0.1", port);
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(envelope)).toJson(QJsonDocument::Compact);
    const httplib::Params form{{"data", WireCodec::encrypt(json, mac).toStdString()},
                               {"mac", mac.toStdString()},
                               {"imei", "lumeko"}};
    const auto reply = client.Post(commandPath, form);
    if (!reply || reply->status != 200)
        return std::nullopt;
    return WireCodec::decodeEnvelope(QByteArray::fromStdString(reply->body), mac);
}

QString videoTokenOf(quint16 port, const QString& mobile, const QString& password)
{
    const auto reply =
        command(port,
                {{"base", QVariantMap{{"command", "login"}}},
                 {"info", QVariantMap{{"mobile_number", mobile}, {"password", SampleData::passwordDigest(password)}}}});
    return reply ? reply->value("data").toMap().value("qiniu_upload_video_token").toString() : QString();
}

// A whole clip of `size` bytes: the sample clip, then a "free" box (which players skip) to fill it.
struct PaddedClip {
    QByteArray clip;
    qint64 size;

    QByteArray head() const
    {
        const qint64 box = size - clip.size();
        QByteArray header(8, '\0');
        for (int i = 0; i < 4; ++i)
            header[i] = char((box >> (8 * (3 - i))) & 0xff);
        header.replace(4, 4, "free");
        return clip + header;
    }
};

// Posts the form the app's uploader sends (token, key, file), the file made as it is sent; the
// status answered, -1 when the server stopped reading the body before it was all sent (as it does
// once it has refused it), or 0 when the request failed otherwise.
int streamUpload(quint16 port, const std::string& token, const std::string& key, const PaddedClip& file)
{
    const std::string head = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"token\"\r\n\r\n" + token
        + "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"key\"\r\n\r\n" + key + "\r\n--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + key
        + "\"\r\nContent-Type: video/mp4\r\n\r\n" + file.head().toStdString();
    const std::string tail = "\r\n--" + boundary + "--\r\n";
    const size_t length = head.size() + size_t(file.size - (qint64(file.head().size()))) + tail.size();
    static const std::string zeros(1 << 20, '\0');
    httplib::Client client("127.0.0.1", port);
    client.set_write_timeout(120);
    client.set_read_timeout(120);
    const size_t tailAt = length - tail.size();
    const auto reply = client.Post(
        "/", {}, length,
        [&](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset < head.size())
                return sink.write(head.data() + offset, head.size() - offset);
            if (offset < tailAt)
                return sink.write(zeros.data(), std::min(zeros.size(), tailAt - offset));
            return sink.write(tail.data() + (offset - tailAt), length - offset);
        },
        "multipart/form-data; boundary=" + boundary);
    if (!reply)
        return reply.error() == httplib::Error::Write ? -1 : 0;
    return reply->status;
}

// The resident size once the allocator has given back what it holds free (every thread's pages
// of free blocks, those of threads that ended among them), in MiB.
double residentInUse()
{
#ifdef LUMEKO_MIMALLOC
    mi_collect(true);
#endif
    return ResidentMemory::mebibytes();
}

// The least-squares line through (request, MiB) samples.
struct Line {
    double at5000 = 0;
    double slopePerRequest = 0;
    double spread = 0;

    double at(double request) const { return at5000 + slopePerRequest * (request - settled); }
};

Line fitted(const std::vector<std::pair<double, double>>& samples)
{
    const double n = double(samples.size());
    double meanX = 0;
    double meanY = 0;
    for (const auto& [x, y] : samples) {
        meanX += x / n;
        meanY += y / n;
    }
    double covariance = 0;
    double variance = 0;
    for (const auto& [x, y] : samples) {
        covariance += (x - meanX) * (y - meanY);
        variance += (x - meanX) * (x - meanX);
    }
    Line line;
    line.slopePerRequest = variance > 0 ? covariance / variance : 0;
    line.at5000 = meanY + line.slopePerRequest * (settled - meanX);
    double squares = 0;
    for (const auto& [x, y] : samples)
        squares += (y - line.at(x)) * (y - line.at(x));
    line.spread = std::sqrt(squares / n);
    return line;
}

// What the server keeps: the envelopes it holds for inspection (number, KiB) and its state (KiB).
void countKept(benchmark::State& state, DevServer& server)
{
    const QList<ReceivedRequest> kept = server.received();
    double bytes = 0;
    for (const ReceivedRequest& request : kept)
        bytes += double(QJsonDocument(QJsonObject::fromVariantMap(request.envelope)).toJson().size());
    state.counters["envelopes_kept"] = double(kept.size());
    state.counters["envelopes_kept_KiB"] = bytes / 1024;
    state.counters["state_KiB"] =
        server.state().value("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()").toDouble()
        / 1024;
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
    std::vector<std::pair<double, double>> samples;
    for (auto _ : state) {
        const auto reply = client.Post("/lumeko/zqv/vszqvfori.do", form);
        if (!reply || reply->status != 200) {
            const std::string why = "request " + std::to_string(sent + 1)
                + " failed: " + (reply ? std::to_string(reply->status) : httplib::to_string(reply.error()));
            return state.SkipWithError(why.c_str());
        }
        if (++sent >= settled && sent % sampleEvery == 0) {
            state.PauseTiming();
            samples.emplace_back(double(sent), residentInUse());
            state.ResumeTiming();
        }
    }
    const Line line = fitted(samples);
    residentAfterSettled = line.at(settled);
    residentAtEnd = line.at(requests);
    state.counters["rss_after_5000_MiB"] = residentAfterSettled;
    state.counters["rss_after_20000_MiB"] = residentAtEnd;
    state.counters["slope_KiB_per_1000"] = line.slopePerRequest * 1000 * 1024;
    state.counters["spread_MiB"] = line.spread;
    state.counters["samples"] = double(samples.size());
    countKept(state, server);
}
BENCHMARK(BM_DevServerMemoryOverRequests)->Iterations(requests)->Unit(benchmark::kMillisecond);

static void BM_DevServerMemoryUnderUploads(benchmark::State& state)
{
    QTemporaryDir data;
    QProcess server;
    server.setProgram(QStringLiteral(LUMEKO_DEVSERVER_PROGRAM));
    server.setArguments({"--port", "0", "--data", data.path()});
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start();
    QByteArray said;
    static const QRegularExpression listening(QStringLiteral("listening on http://[^:]+:(\\d+)"));
    QRegularExpressionMatch match;
    while (!(match = listening.match(QString::fromUtf8(said))).hasMatch() && server.waitForReadyRead(30000))
        said += server.readAllStandardOutput();
    if (!match.hasMatch())
        return state.SkipWithError("the dev server did not start");
    const auto port = quint16(match.captured(1).toUInt());
    const QString tokens[] = {videoTokenOf(port, "13800138000", "abc123"),
                              videoTokenOf(port, "13900139000", "star888")};
    if (tokens[0].isEmpty() || tokens[1].isEmpty()
        || !command(port, {{"base", QVariantMap{{"command", "getclientversion"}}}}))
        return state.SkipWithError("the sample accounts did not sign in");
    const long pid = long(server.processId());
    const double idle = ResidentMemory::peakMebibytes(pid);
    QFile sample(QStringLiteral(":/devserver/media/gym.mp4"));
    if (!sample.open(QIODevice::ReadOnly))
        return state.SkipWithError("the sample clip is missing");
    const PaddedClip clip{sample.readAll(), uploadBytes};
    std::atomic<int> stored = 0;
    std::atomic<int> refused = 0;
    for (auto _ : state) {
        std::vector<std::thread> uploads;
        for (int i = 0; i < parallelUploads; ++i) {
            // Each sample account within its quota: half the uploads each.
            const std::string token = tokens[i % 2].toStdString();
            uploads.emplace_back([&, token, i]() {
                if (streamUpload(port, token, "bench-" + std::to_string(i) + ".mp4", clip) == 200)
                    ++stored;
            });
            uploads.emplace_back([&, i]() {
                const int status = streamUpload(port, "up-video-made-up-" + std::to_string(i), "bench-bad.mp4", clip);
                if (status == 401 || status == -1)
                    ++refused;
            });
        }
        for (auto& upload : uploads)
            upload.join();
    }
    const double peak = ResidentMemory::peakMebibytes(pid);
    server.terminate();
    server.waitForFinished(10000);
    if (stored != parallelUploads || refused != parallelUploads) {
        const std::string why = std::to_string(stored) + " uploads stored and " + std::to_string(refused)
            + " refused of " + std::to_string(parallelUploads) + " each";
        return state.SkipWithError(why.c_str());
    }
    idlePeak = idle;
    uploadsPeak = peak;
    state.counters["idle_peak_MiB"] = idle;
    state.counters["uploads_peak_MiB"] = peak;
}
BENCHMARK(BM_DevServerMemoryUnderUploads)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A run that did not get through is missed, as with the other benchmarks' goals.
    const double ratio = residentAfterSettled > 0 ? residentAtEnd / residentAfterSettled : 999;
    const double uploadsRatio = idlePeak > 0 ? uploadsPeak / idlePeak : 999;
    const bool settles = printRatioLine("devserver-resident-after-20000-vs-5000", ratio, 1.10);
    const bool bounded = printRatioLine("devserver-peak-under-12-uploads-vs-idle", uploadsRatio, 2.0);
    return settles && bounded ? 0 : 2;
}
