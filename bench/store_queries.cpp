// The dev server's state store behind two lists, without the wire: the star's page of questions
// ("getquestionfromuser") and the follows a following feed is built from ("homepageattention").
// Both read through an index, so with 10,000 stored rows a page should cost at most 1.5 times
// what it costs with 100, counted in instructions (see InstructionCount).

#include "tools/devserver/world/FollowGraph.h"
#include "tools/devserver/world/SampleData.h"
#include "tools/devserver/world/SampleQuestions.h"
#include "tools/devserver/world/StateStore.h"

#include "GoalReporter.h"
#include "InstructionCount.h"

#include <QCoreApplication>
#include <map>
#include <memory>

namespace {
struct World {
    StateStore store;
    SampleData people{store};
    SampleQuestions questions{store, []() { return QStringLiteral("http://127.0.0.1:8080/media"); }};
    FollowGraph follows{store, people};
};

// The worlds of the run; main() lets them go before Qt's database globals go at exit.
std::map<int, std::unique_ptr<World>> worlds;

// A world with `rows` more questions and follows among other users than the sample one has.
World& worldOf(int rows)
{
    auto& world = worlds[rows];
    if (!world) {
        world = std::make_unique<World>();
        StateStore& store = world->store;
        store.transaction([&]() {
            for (int i = 0; i < rows; ++i) {
                const QString asker = QString::number(30000 + i % 500);
                const QString star = QString::number(60000 + i % 200);
                store.run("INSERT INTO questions (question_id, asker, star, text, price, video_price, private, state, "
                          "asked_at, list, rank) VALUES (?, ?, ?, '问题', 500, 100, '0', '0', 0, '', ?)",
                          {100000 + i, asker, star, i});
                store.run("INSERT INTO follows (follower, followed, since) VALUES (?, ?, 0)",
                          {asker, QString::number(70000 + i)});
            }
        });
    }
    return *world;
}

void BM_StarQuestionPage(benchmark::State& state)
{
    World& world = worldOf(int(state.range(0)));
    for (auto _ : state) {
        const QVariantList page = world.questions.askedOf("10002", 0, 20);
        benchmark::DoNotOptimize(page.constData());
    }
}

void BM_FollowedPeople(benchmark::State& state)
{
    World& world = worldOf(int(state.range(0)));
    for (auto _ : state) {
        const QStringList followed = world.follows.followsOf("10001");
        benchmark::DoNotOptimize(followed.constData());
    }
}
}

BENCHMARK(BM_StarQuestionPage)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond)->Apply(InstructionCount::countable);
BENCHMARK(BM_FollowedPeople)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond)->Apply(InstructionCount::countable);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int status =
        GoalReporter::run(argc, argv,
                          {{"getquestionfromuser page, 10,000 stored rows / 100", "BM_StarQuestionPage/10000",
                            "BM_StarQuestionPage/100", 1.5, 1, false, "store_getquestionfromuser_10000_vs_100", true},
                           {"homepageattention follows, 10,000 stored rows / 100", "BM_FollowedPeople/10000",
                            "BM_FollowedPeople/100", 1.5, 1, false, "store_homepageattention_10000_vs_100", true}});
    worlds.clear();
    return status;
}
