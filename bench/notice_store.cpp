// One notice arriving, as the main thread pays for it: the store takes it and hands its write
// to the pool, and the queued work it leaves runs. With 100 notices stored, and with 10,000.
// Each repetition starts from a fresh home holding that many; 100 notices arrive in it. The goal
// counts the main thread's instructions (see InstructionCount): 10,000 at most 1.5 times 100.
#include "core/notices/NoticeKinds.h"
#include "core/notices/NoticeStore.h"
#include "core/session/AppFilePaths.h"
#include "core/session/Session.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Sandbox.h"

#include "GoalReporter.h"
#include "InstructionCount.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace {
QVariantMap notice(int number)
{
    return {{"msg_id", QString::number(number)},
            {"sender_id", "10002"},
            {"sender_name", "林教练"},
            {"sender_portrait_uri", "http://127.0.0.1/media/avatar-10002.jpg"},
            {"video_id", "20001"},
            {"video_cover_uri", "http://127.0.0.1/media/cover-20001.jpg"},
            {"systemContent", "你的视频《晨跑十公里》收到了一条新评论"}};
}

// A home whose store already holds `count` notices, spread over the kinds, loaded.
std::unique_ptr<QTemporaryDir> homeWith(int count)
{
    auto home = std::make_unique<QTemporaryDir>();
    Sandbox::setRoot(home->path());
    QMap<QString, QVariantList> kinds;
    const QStringList all = NoticeKinds::all();
    for (int i = 0; i < count; ++i)
        kinds[all[i % all.size()]].append(notice(i));
    QVariantMap store;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        store.insert(it.key(), it.value());
    Archive::write(AppFilePaths::noticeStore(), store);
    NoticeStore::kinds();
    return home;
}

void BM_NoticeArrives(benchmark::State& state)
{
    const auto home = homeWith(int(state.range(0)));
    int number = 1000000;
    for (auto _ : state) {
        NoticeStore::append(NoticeKinds::comment, notice(++number));
        QCoreApplication::processEvents();
        // The pool's write is not the main thread's cost. Waiting for it outside the count starts
        // every iteration from an idle writer: otherwise whether a notice joins a write under way
        // or starts one depends on how the threads were scheduled, and the count with it.
        InstructionCount::pause(state);
        NoticeStore::waitForWrites();
        InstructionCount::resume(state);
    }
}
}

BENCHMARK(BM_NoticeArrives)->Arg(100)->Arg(10000)->Iterations(100)->Apply(InstructionCount::countable);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return GoalReporter::run(argc, argv,
                             {{"one notice arriving, 10,000 stored / 100 stored",
                               "BM_NoticeArrives/10000",
                               "BM_NoticeArrives/100",
                               1.5,
                               1,
                               false,
                               {},
                               true}});
}
