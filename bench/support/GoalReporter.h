#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// The usual console table, then each goal's ratio with whether it meets its limit. A timed goal
// compares the fastest repetitions of its two benchmarks: a busy neighbour only ever adds time,
// so the minimum over repetitions is what it moves least, where a median of a few swings with
// whatever else the machine runs. A counted goal compares instructions per iteration (see
// InstructionCount). Benchmarks are named "function/args" here.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    struct Goal {
        std::string label;
        std::string numerator;
        std::string denominator;
        double limit;
        // Multiplies the ratio: per-item goals divide by the item counts.
        double scale = 1;
        // Wall time (or a benchmark's manual time); otherwise CPU time (of the benchmark's thread, or of the whole
        // process for a benchmark that measures it), which other programs on the machine do not inflate.
        bool wallTime = false;
        // The goal's name on its "RATIO <name> <value> goal <= <limit> met|missed" line; the
        // numerator's name when empty.
        std::string name = {};
        // Instructions counted under callgrind rather than time: for goals that compare one step
        // at two sizes, whose ratio sits near 1 where time swings by half on a busy machine.
        bool counted = false;
    };

    explicit GoalReporter(std::vector<Goal> goals) : goals_(std::move(goals)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;
    bool allMet() const { return allMet_; }

    // Runs every benchmark `repetitions` times, interleaved at random so that a busy moment of
    // the machine does not fall on one side of a ratio (the command line may say otherwise), and
    // reports through this reporter; then counts the counted goals' benchmarks. 0 when every goal
    // is met. In a process started to count, runs only what its command line selects.
    static int run(int argc, char** argv, std::vector<Goal> goals, int repetitions = 15);
    static double minimum(const std::vector<double>& values);

private:
    void reportCounted();

    std::vector<Goal> goals_;
    // Per iteration of each repetition, in nanoseconds.
    std::map<std::string, std::vector<double>> wall_;
    std::map<std::string, std::vector<double>> cpu_;
    bool allMet_ = true;
    struct RatioGoal {
        std::string label;
        double value;  // below 0: not measured
        double limit;
        std::string why;  // why it was not measured
    };
    std::vector<RatioGoal> ratioLines_;
};
