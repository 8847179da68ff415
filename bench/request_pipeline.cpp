// The request pipeline on a 20-item feed page (about 25 KB of JSON), next to its floor: the AES
// call alone and the JSON parse alone over the same bytes, so the ratio shows what the
// envelope handling adds.
#include "core/net/RequestService.h"
#include "core/net/BodyCipher.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpClient.h"
#include "tools/devserver/WireCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
    QByteArray cipher;
    Fixture()
    {
        Sandbox::setRoot(home.path());
        json = pageJson();
        page = QJsonDocument::fromJson(json).toVariant().toMap();
        replyBody = WireCodec::encrypt(json, Sandbox::vendorIdentifier());
        const QByteArray keyText = WireCodec::keyTextFor(Sandbox::vendorIdentifier()).toLatin1();
        key = keyText.left(16);
        iv = keyText.right(16);
        cipher = *Crypto::base64Decode(replyBody);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}
}

static void BM_EnvelopeBuildEncryptFormEncode(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QVariantMap envelope = f.page;
        benchmark::DoNotOptimize(HttpClient::formEncode(RequestService::requestForm(envelope)));
    }
    state.SetBytesProcessed(state.iterations() * f.json.size());
}

static void BM_ReplyDecodeDecryptParse(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(RequestService::decodeReply(f.replyBody));
    state.SetBytesProcessed(state.iterations() * f.json.size());
}

static void BM_Floor_AesEncryptOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(Crypto::aes128Cbc(true, f.json, f.key, f.iv));
    state.SetBytesProcessed(state.iterations() * f.json.size());
}

static void BM_Floor_AesDecryptOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(Crypto::aes128Cbc(false, f.cipher, f.key, f.iv));
    state.SetBytesProcessed(state.iterations() * f.json.size());
}

static void BM_Floor_JsonWriteOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument(QJsonObject::fromVariantMap(f.page)).toJson(QJsonDocument::Compact));
    state.SetBytesProcessed(state.iterations() * f.json.size());
}

static void BM_Floor_JsonParseOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(f.json).object().toVariantMap());
    state.SetBytesProcessed(state.iterations() * f.json.size());
}

BENCHMARK(BM_EnvelopeBuildEncryptFormEncode);
BENCHMARK(BM_ReplyDecodeDecryptParse);
BENCHMARK(BM_Floor_AesEncryptOnly);
BENCHMARK(BM_Floor_AesDecryptOnly);
BENCHMARK(BM_Floor_JsonWriteOnly);
BENCHMARK(BM_Floor_JsonParseOnly);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
