// A 240-character note cut to five lines of a label, as the feed's and the question list's cells
// cut theirs, at widths 0, 8, 40 and 345 points. A cell asks before its first layout too, when
// its label is 0 wide, so a narrow width must cost no more than a wide one: each narrow width
// against 345 should stay within 2.5 times (counted in instructions, see InstructionCount).
#include "core/ui/Look.h"
#include "helpers/SharedHelpers.h"

#include "GoalReporter.h"
#include "InstructionCount.h"

#include <QApplication>
#include <QFontMetricsF>

namespace {
// Words, a run of digits and a link, as notes are written: 240 characters.
QString note()
{
    const QString text = QStringLiteral("今天在公园跑了十公里，配速稳定在五分半，感觉状态很好！")
        + QStringLiteral("1234567890").repeated(6) + QStringLiteral(" 路线见 https://lumeko.example/")
        + QString("aZ09").repeated(12) + QStringLiteral(" ")
        + QStringLiteral("明天继续加油，欢迎一起来跑步打卡，坚持就是胜利。").repeated(4);
    return text.left(240);
}

void BM_CappedText(benchmark::State& state)
{
    const QString text = note();
    Q_ASSERT(text.size() == 240);
    const QFont font = Look::systemFont(14);
    const qreal fiveLines = 5 * QFontMetricsF(font).lineSpacing();
    const int width = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SharedHelpers::cappedText(text, font, width, fiveLines));
}
}

BENCHMARK(BM_CappedText)
    ->Arg(0)
    ->Arg(8)
    ->Arg(40)
    ->Arg(345)
    ->Unit(benchmark::kMillisecond)
    ->Apply(InstructionCount::countable);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<GoalReporter::Goal> goals;
    for (const char* width : {"0", "8", "40"})
        goals.push_back({std::string("cappedText at ") + width + " points / at 345",
                         std::string("BM_CappedText/") + width, "BM_CappedText/345", 2.5, 1, false,
                         std::string("cappedtext-width-") + width + "-vs-345", true});
    return GoalReporter::run(argc, argv, goals);
}
