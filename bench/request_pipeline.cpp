// Handling the reply of a 20-item feed page (about 25 KB of JSON) as the request service does:
// Base64, decryption and parsing on the worker pool, the callback back on the main thread. Its
// floor is the three steps alone, chained on one thread over the same bytes: OpenSSL's Base64,
// the AES call and Qt's JSON parse. The ratio shows what the service adds to them.
#include "core/net/BodyCipher.h"
#include "core/net/RequestService.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpClient.h"
#include "tools/devserver/WireCodec.h"

#include "MedianRatioReporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <openssl/evp.h>

namespace {
QByteArray pageJson()
{
    QFile file(QStringLiteral(LUMEKO_TEST_DATA_DIR) + "/feed-page-20.json");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("feed-page-20.json is missing");
    return QJsonDocument::fromJson(file.readAll()).toJson(QJsonDocument::Compact);
}

struct Fixture {
    QTemporaryDir home;
    QByteArray json;
    QVariantMap page;
    QByteArray replyBody;
    QByteArray key;
    QByteArray iv;
    Fixture()
    {
        Sandbox::setRoot(home.path());
        json = pageJson();
        page = QJsonDocument::fromJson(json).toVariant().toMap();
        replyBody = WireCodec::encrypt(json, Sandbox::vendorIdentifier());
        const QByteArray keyText = WireCodec::keyTextFor(Sandbox::vendorIdentifier()).toLatin1();
        key = keyText.left(16);
        iv = keyText.right(16);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// OpenSSL's Base64 with nothing around it; padding bytes are left in, as the floor needs no
// more than the cipher text's length.
QByteArray plainBase64(const QByteArray& text)
{
    QByteArray out(text.size() / 4 * 3, Qt::Uninitialized);
    EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                    reinterpret_cast<const unsigned char*>(text.constData()), int(text.size()));
    out.chop(text.endsWith("==") ? 2 : text.endsWith('=') ? 1 : 0);
    return out;
}

void BM_ReplyHandling(benchmark::State& state)
{
    Fixture& f = fixture();
    RequestService& service = RequestService::instance();
    for (auto _ : state) {
        bool done = false;
        service.receive(
            f.replyBody, [&](QVariantMap reply) { done = !reply.isEmpty(); }, [](const QString&) {});
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.SetBytesProcessed(state.iterations() * f.json.size());
}

// What the hand-over alone costs: a task sent to the pool that sends an empty one back.
void BM_HandOverOnly(benchmark::State& state)
{
    for (auto _ : state) {
        bool done = false;
        Dispatch::global([&done]() { Dispatch::main([&done]() { done = true; }); });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
void BM_Floor_Base64AesJson(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const QByteArray cipher = plainBase64(f.replyBody);
        const auto plain = Crypto::aes128Cbc(false, cipher, f.key, f.iv);
        benchmark::DoNotOptimize(QJsonDocument::fromJson(*plain));
    }
    state.SetBytesProcessed(state.iterations() * f.json.size());
}

// The pool's part alone, on this thread.
void BM_ReplyDecodeOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(RequestService::decodeReply(f.replyBody));
    state.SetBytesProcessed(state.iterations() * f.json.size());
}

void BM_EnvelopeBuildEncryptFormEncode(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QVariantMap envelope = f.page;
        benchmark::DoNotOptimize(HttpClient::formEncode(RequestService::requestForm(envelope)));
    }
    state.SetBytesProcessed(state.iterations() * f.json.size());
}
}

// CPU time of the whole process: the pool's share of the handling counts with the main
// thread's, and time spent waiting for a busy machine to run a thread does not.
BENCHMARK(BM_ReplyHandling)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Floor_Base64AesJson)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ReplyDecodeOnly)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_HandOverOnly)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_EnvelopeBuildEncryptFormEncode)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return MedianRatioReporter::run(argc, argv,
                                    {{"reply handling of a 20-item page / (Base64 + AES + JSON parse)",
                                      "BM_ReplyHandling", "BM_Floor_Base64AesJson", 1.5},
                                     {"the same, wall time (threads waiting their turn included)", "BM_ReplyHandling",
                                      "BM_Floor_Base64AesJson", 0, 1, true},
                                     {"the pool's decoding alone / (Base64 + AES + JSON parse)", "BM_ReplyDecodeOnly",
                                      "BM_Floor_Base64AesJson", 1.5},
                                     {"a bare hand-over to the pool and back / (Base64 + AES + JSON parse)",
                                      "BM_HandOverOnly", "BM_Floor_Base64AesJson", 0}});
}
