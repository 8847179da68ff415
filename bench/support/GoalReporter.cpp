/*
 * Judges benchmark goals as ratios and turns the outcome into an exit status. While the benchmarks
 * run, ReportRuns gathers per-iteration times by benchmark name. Finalize then compares the
 * fastest ones for the timed goals, and reportCounted has the program run again under callgrind
 * for the counted ones. Both add to the same list of ratio lines and clear the same flag on a
 * miss, so run() prints the list and reads the flag only after both have finished.
 */
#include "GoalReporter.h"

#include "InstructionCount.h"
#include "RatioLine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <unistd.h>

// An empty list gives 0, which Finalize takes as "not measured".
double GoalReporter::minimum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

void GoalReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the library also reports aggregates such as mean and median; taken in
        // here, they would pass for repetitions. The check on iterations keeps the divisions below
        // from dividing by zero.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        // Built from function and arguments alone, without suffixes such as "/manual_time", so
        // that a goal can name a benchmark however it is timed.
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        // The accumulated time is in seconds over all iterations: 0.002 s over 1,000 iterations is
        // stored as 2,000 ns.
        wall_[name].push_back(run.real_accumulated_time * 1e9 / double(run.iterations));
        cpu_[name].push_back(run.cpu_accumulated_time * 1e9 / double(run.iterations));
    }
}

void GoalReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    bool anyTimed = false;
    for (const Goal& goal : goals_)
        anyTimed = anyTimed || !goal.counted;
    if (anyTimed)
        out << "\nRatios of the fastest repetitions (" << (wall_.empty() ? 0 : wall_.begin()->second.size())
            << " repetitions each):\n";
    for (const Goal& goal : goals_) {
        if (goal.counted)
            continue;
        // Looking up a name that never ran inserts an empty list, whose minimum of 0 leads to the
        // "not measured" branch.
        auto& times = goal.wallTime ? wall_ : cpu_;
        const double below = minimum(times[goal.denominator]);
        const double above = minimum(times[goal.numerator]);
        if (below <= 0 || above <= 0) {
            out << "  " << goal.label << ": not measured\n";
            allMet_ = false;
            ratioLines_.push_back(
                {goal.name.empty() ? ratioName(goal.label) : goal.name, -1, goal.limit, "not measured"});
            continue;
        }
        // With scale 100, 0.5 ms against a frame of 16.67 ms gives 3.0, which meets a limit of 5.
        const double ratio = above / below * goal.scale;
        const bool met = ratio <= goal.limit;
        allMet_ = allMet_ && met;
        char line[256];
        std::snprintf(line, sizeof line, "  %-60s %6.2f  (goal <= %.2f, %s)  %s\n", goal.label.c_str(), ratio,
                      goal.limit, goal.wallTime ? "wall" : "cpu", met ? "met" : "MISSED");
        ratioLines_.push_back({goal.name.empty() ? ratioName(goal.label) : goal.name, ratio, goal.limit, {}});
        out << line;
    }
    out.flush();
}

void GoalReporter::reportCounted()
{
    // Each name is kept once even when goals share it, since every name costs two callgrind runs.
    std::vector<std::string> names;
    for (const Goal& goal : goals_)
        if (goal.counted)
            for (const std::string& name : {goal.numerator, goal.denominator})
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(name);
    if (names.empty())
        return;
    char self[4096] = {};
    // readlink writes no terminating zero; the zeroed buffer and the byte held back supply it.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        self[0] = 0;
    // perIteration leaves a reason here for each name it returns no count for, so the look-ups
    // below find one.
    std::map<std::string, std::string> why;
    const std::map<std::string, double> counts = InstructionCount::perIteration(self, names, why);
    std::printf("\nInstructions per iteration (callgrind):\n");
    for (const std::string& name : names) {
        const auto it = counts.find(name);
        if (it == counts.end())
            std::printf("  %-60s not counted: %s\n", name.c_str(), why[name].c_str());
        else
            std::printf("  %-60s %12.0f\n", name.c_str(), it->second);
    }
    std::printf("Ratios of instructions:\n");
    for (const Goal& goal : goals_) {
        if (!goal.counted)
            continue;
        const auto above = counts.find(goal.numerator);
        const auto below = counts.find(goal.denominator);
        const std::string name = goal.name.empty() ? ratioName(goal.label) : goal.name;
        if (above == counts.end() || below == counts.end()) {
            const std::string reason = "not counted: " + why[above == counts.end() ? goal.numerator : goal.denominator];
            std::printf("  %s: %s\n", goal.label.c_str(), reason.c_str());
            allMet_ = false;
            ratioLines_.push_back({name, -1, goal.limit, reason});
            continue;
        }
        // The divisor is above 0, as perIteration keeps a count only when more iterations took
        // more instructions. 120,000 against 100,000 gives 1.20.
        const double ratio = above->second / below->second * goal.scale;
        const bool met = ratio <= goal.limit;
        allMet_ = allMet_ && met;
        std::printf("  %-60s %6.2f  (goal <= %.2f, instructions)  %s\n", goal.label.c_str(), ratio, goal.limit,
                    met ? "met" : "MISSED");
        ratioLines_.push_back({name, ratio, goal.limit, {}});
    }
    std::fflush(stdout);
}

int GoalReporter::run(int argc, char** argv, std::vector<Goal> goals, int repetitions)
{
    // This is the process perIteration started under callgrind. It must return before
    // reportCounted, or it would start counting runs of its own, and with 0, as any other status
    // discards its count.
    if (InstructionCount::counting()) {
        InstructionCount::startInstrumentation();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    // Benchmarks behind counted goals alone are timed once, for the table.
    const bool anyTimed = std::any_of(goals.begin(), goals.end(), [](const Goal& goal) { return !goal.counted; });
    std::vector<char*> arguments(argv, argv + argc);
    // The argument list holds bare pointers into these two strings, so they must outlive
    // Initialize.
    const std::string repeat = "--benchmark_repetitions=" + std::to_string(anyTimed ? repetitions : 1);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // Compares only the flag's beginning, so a flag given with any value keeps the default from
    // being added.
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
    GoalReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Counting waits until the timed benchmarks are done, so its parallel valgrind processes add
    // no load to their times.
    reporter.reportCounted();
    // The goals last, one RATIO line each (an unmeasured goal counts as missed).
    for (const RatioGoal& goal : reporter.ratioLines_)
        printRatioLine(goal.label, goal.value < 0 ? 999 : goal.value, goal.limit, goal.why);
    return reporter.allMet() ? 0 : 1;
}
