#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// A benchmark's cost counted in instructions rather than timed: the program runs itself under
// callgrind, once per benchmark and iteration count, counting only the main thread and only
// inside the benchmark's own function (work a benchmark hands to the pool is not its main
// thread's cost, and how much of it overlaps the count depends on scheduling). Two runs of the same benchmark differ
// only in their number of iterations, so the difference of their counts over the difference of the iterations is the
// cost of one iteration, its set-up left out. Other programs on the machine do not move the count, so goals that
// compare the same step at two sizes (a cost that grows with the rows, the accounts, the
// notices stored) give the same verdict on every run.
class InstructionCount {
public:
    // For registrations (->Apply(InstructionCount::countable)): in a process started to count,
    // the benchmark runs a fixed number of iterations instead of for a while.
    static void countable(benchmark::internal::Benchmark* benchmark);
    // Whether this process was started to count (it then runs the benchmarks its command line
    // selects, and nothing else).
    static bool counting();
    // Turns callgrind's counting machinery on in a process started to count: the start-up before
    // it runs at full speed.
    static void startInstrumentation();
    // The benchmark's clock paused and, under callgrind, its count: what an iteration does
    // between the two is no part of its cost.
    static void pause(benchmark::State& state);
    static void resume(benchmark::State& state);
    // Instructions per iteration of each named benchmark ("function/args") of the program `self`,
    // counted three programs at a time; absent where valgrind is missing or the run failed, and
    // `why` then says which.
    static std::map<std::string, double> perIteration(const std::string& self, const std::vector<std::string>& names,
                                                      std::map<std::string, std::string>& why);
};
