#include "MedianRatioReporter.h"

#include "RatioLine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>

double MedianRatioReporter::median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void MedianRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        wall_[name].push_back(run.real_accumulated_time * 1e9 / double(run.iterations));
        cpu_[name].push_back(run.cpu_accumulated_time * 1e9 / double(run.iterations));
    }
}

void MedianRatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nMedian ratios (" << (wall_.empty() ? 0 : wall_.begin()->second.size()) << " repetitions each):\n";
    for (const Goal& goal : goals_) {
        auto& times = goal.wallTime ? wall_ : cpu_;
        const double below = median(times[goal.denominator]);
        const double above = median(times[goal.numerator]);
        if (below <= 0 || above <= 0) {
            out << "  " << goal.label << ": not measured\n";
            allMet_ = false;
            ratioLines_.push_back({goal.name.empty() ? ratioName(goal.label) : goal.name, -1, goal.limit});
            continue;
        }
        const double ratio = above / below * goal.scale;
        const bool met = ratio <= goal.limit;
        allMet_ = allMet_ && met;
        char line[256];
        std::snprintf(line, sizeof line, "  %-60s %6.2f  (goal <= %.2f, %s)  %s\n", goal.label.c_str(), ratio,
                      goal.limit, goal.wallTime ? "wall" : "cpu", met ? "met" : "MISSED");
        ratioLines_.push_back({goal.name.empty() ? ratioName(goal.label) : goal.name, ratio, goal.limit});
        out << line;
    }
    out.flush();
}

int MedianRatioReporter::run(int argc, char** argv, std::vector<Goal> goals, int repetitions)
{
    std::vector<char*> arguments(argv, argv + argc);
    const std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    auto given = [&](const char* flag) {
        return std::any_of(arguments.begin(), arguments.end(),
                           [flag](const char* a) { return std::strncmp(a, flag, std::strlen(flag)) == 0; });
    };
    if (!given("--benchmark_repetitions"))
        arguments.insert(arguments.begin() + 1, const_cast<char*>(repeat.c_str()));
    if (!given("--benchmark_enable_random_interleaving"))
        arguments.insert(arguments.begin() + 1, interleave.data());
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    MedianRatioReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The goals last, one RATIO line each (an unmeasured goal counts as missed).
    for (const RatioGoal& goal : reporter.ratioLines_)
        printRatioLine(goal.label, goal.value < 0 ? 999 : goal.value, goal.limit);
    return reporter.allMet() ? 0 : 1;
}
