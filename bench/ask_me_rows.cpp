// The ask-me rows of the own Q&A screen show an answer draft's state, read from the drafts
// box. The box is decoded once per reload of the list, not once per row: a screenful of rows
// with a 200-draft archive should cost at most twice a screenful with no archive, counted in
// instructions (see InstructionCount).

#include "core/model/MyQuestionModel.h"
#include "platform/foundation/Sandbox.h"
#include "qa/AnswerDrafts.h"
#include "qa/AskMeTableViewCell.h"
#include "recording/DraftStore.h"

#include "GoalReporter.h"
#include "InstructionCount.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {
constexpr int screenful = 6;

QList<MyQuestionModel> questions()
{
    QList<MyQuestionModel> rows;
    for (int i = 0; i < screenful; ++i) {
        rows.append(MyQuestionModel());
        rows.last().setValuesForKeysWithDictionary({{"question_id", QString::number(41001 + i)},
                                                    {"question_text", "长距离跑后小腿抽筋怎么办"},
                                                    {"question_time", "2024-05-01 10:00:00.0"},
                                                    {"question_state", "0"},
                                                    {"user_name", "陈跑跑"}});
    }
    return rows;
}

void storeDrafts(int count)
{
    QList<DraftModel> drafts;
    for (int i = 0; i < count; ++i) {
        DraftModel draft;
        draft.fileName = QStringLiteral("clip-%1.mp4").arg(i);
        // Every tenth draft answers a question, two of them one on screen.
        if (i % 10 == 0)
            draft.question_id = QString::number(41000 + i / 10);
        drafts.append(draft);
    }
    DraftStore::write(drafts);
}

// One reload of the list: the drafts read once, a screenful of rows drawn from them.
void BM_AskMeRows(benchmark::State& state)
{
    storeDrafts(int(state.range(0)));
    const QList<MyQuestionModel> rows = questions();
    QList<AskMeTableViewCell*> cells;
    for (int i = 0; i < screenful; ++i) {
        cells.append(new AskMeTableViewCell);
        cells.last()->resize(375, 180);
    }
    for (auto _ : state) {
        const AnswerDrafts drafts = AnswerDrafts::read();
        for (int i = 0; i < screenful; ++i)
            cells.at(i)->setQuestion(rows.at(i), IndexPath(0, i), drafts);
    }
    qDeleteAll(cells);
}
}

BENCHMARK(BM_AskMeRows)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond)->Apply(InstructionCount::countable);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    QApplication app(argc, argv);
    // The drafts box lives in this run's own folder: runs side by side (as the instruction counts
    // go) never read each other's.
    Sandbox::setRoot(home.path());
    return GoalReporter::run(argc, argv,
                             {{"a screenful of ask-me rows, 200 drafts / no drafts",
                               "BM_AskMeRows/200",
                               "BM_AskMeRows/0",
                               2.0,
                               1,
                               false,
                               {},
                               true}});
}
