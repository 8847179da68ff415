// Handling the reply of a 20-item feed page (about 25 KB of JSON) as the request service does:
// Base64, decryption and Qt's JSON parse into variant maps on the service's worker, the callback
// back on the main thread. Every figure is thread CPU time (CLOCK_THREAD_CPUTIME_ID). Each share
// is read twice: against the floor, the three steps alone chained on one thread over the same
// bytes (OpenSSL's Base64, the AES call and Qt's parse, without the maps), which shows what the
// service adds; and against one frame at 60 Hz, which is what a user could feel: the main
// thread's share would drop frames, the worker's would delay the page.
#include "core/net/BodyCipher.h"
#include "core/net/RequestService.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Sandbox.h"
#include "tools/devserver/transport/WireCodec.h"

#include "GoalReporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <ctime>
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

// CPU time of the calling thread so far, in nanoseconds: what a busy machine's other programs
// and threads waiting their turn do not inflate.
qint64 threadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The UI thread's share of a reply as the service hands it over: the pool decodes, the main
// thread runs the callback. Timed by the main thread's CPU clock.
void BM_ReplyHandlingUiThread(benchmark::State& state)
{
    Fixture& f = fixture();
    RequestService& service = RequestService::shared();
    for (auto _ : state) {
        bool done = false;
        const qint64 before = threadCpuNanoseconds();
        service.receive(
            f.replyBody, [&](QVariantMap reply) { done = !reply.isEmpty(); }, [](const QString&) {});
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(threadCpuNanoseconds() - before) / 1e9);
    }
}

// The pool's share: the service's decoding on the worker the service decodes on (its serial
// worker, which keeps its caches and allocator warm from one reply to the next; the global pool
// would hand each reply to another thread), timed by that thread's CPU clock. The main thread
// sleeps meanwhile: one spinning beside the decoder would share its core (a
// hyperthread sibling) and slow it, which the floor, run alone, is spared.
void BM_ReplyDecodeOnPool(benchmark::State& state)
{
    Fixture& f = fixture();
    QSemaphore decoded;
    for (auto _ : state) {
        qint64 spent = 0;
        RequestService::shared().runOnReplyWorker([&]() {
            const qint64 before = threadCpuNanoseconds();
            benchmark::DoNotOptimize(RequestService::decodeReply(f.replyBody));
            spent = threadCpuNanoseconds() - before;
            decoded.release();
        });
        decoded.acquire();
        state.SetIterationTime(double(spent) / 1e9);
    }
}

// The floor, by the same clock: the three steps alone on this thread over the same bytes.
void BM_Floor_Base64AesJson(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const qint64 before = threadCpuNanoseconds();
        const QByteArray cipher = plainBase64(f.replyBody);
        const auto plain = Crypto::aes128Cbc(false, cipher, f.key, f.iv);
        benchmark::DoNotOptimize(QJsonDocument::fromJson(*plain));
        state.SetIterationTime(double(threadCpuNanoseconds() - before) / 1e9);
    }
}

// One frame at 60 Hz, in the table so that the goals can read a reply's cost against it: it
// times nothing.
void BM_OneFrameAt60Hz(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(1.0 / 60);
}
}

// Each timed by a thread's CPU clock and reported as manual time.
BENCHMARK(BM_ReplyHandlingUiThread)->UseManualTime();
BENCHMARK(BM_ReplyDecodeOnPool)->UseManualTime();
BENCHMARK(BM_Floor_Base64AesJson)->UseManualTime();
BENCHMARK(BM_OneFrameAt60Hz)->UseManualTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A thread's CPU time for a hand-over through the event loop swings with the machine's load
    // (its system calls cost more on a busy virtual machine), by a quarter from one repetition
    // to the next; the extra only ever adds, so the fastest of many short repetitions is the figure.
    std::vector<char*> arguments(argv, argv + argc);
    char shortRepetitions[] = "--benchmark_min_time=0.2";
    if (std::none_of(arguments.begin(), arguments.end(),
                     [](const char* a) { return std::strncmp(a, "--benchmark_min_time", 20) == 0; }))
        arguments.insert(arguments.begin() + 1, shortRepetitions);
    // Manual time: thread CPU clocks, so the goals read the reporter's "wall" figures.
    return GoalReporter::run(
        int(arguments.size()), arguments.data(),
        // Against the floor, what Qt's variant maps give: making them costs the worker about as
        // much again as the parse (about 2.2 to 2.5), and the main thread frees them after the
        // callback. The main thread's share swings from about 0.45 to 1.2 from run to run: its
        // wake-ups are system calls, dearest on a machine at rest, whose woken thread finds its
        // caches cold (0.6 to 0.7 beside eight busy loops, 0.8 to 1.2 alone). A reply decoded on
        // the main thread costs it about 2.6 (tried once): the limit sits between the two.
        {{"the UI thread's CPU time per 20-item reply / (Base64 + AES + JSON parse)", "BM_ReplyHandlingUiThread",
          "BM_Floor_Base64AesJson", 2.0, 1, true, "reply-ui-thread-cpu-vs-floor"},
         {"the pool's decoding CPU time / (Base64 + AES + JSON parse)", "BM_ReplyDecodeOnPool",
          "BM_Floor_Base64AesJson", 3.0, 1, true, "reply-pool-decode-cpu-vs-floor"},
         // Against a frame in percent: a reply's share is a small part of one.
         {"the UI thread's CPU time per 20-item reply, % of one 60 Hz frame", "BM_ReplyHandlingUiThread",
          "BM_OneFrameAt60Hz", 5, 100, true, "reply-ui-thread-cpu-percent-of-frame"},
         {"the pool's decoding CPU time, % of one 60 Hz frame", "BM_ReplyDecodeOnPool", "BM_OneFrameAt60Hz", 10, 100,
          true, "reply-pool-decode-cpu-percent-of-frame"}},
        25);
}
