#include "InstructionCount.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <valgrind/callgrind.h>

namespace {
const char iterationsVariable[] = "LUMEKO_BENCH_COUNT_ITERATIONS";
// Both even, as the scroll steps go down and up by turns: each count ends where it began. The
// first iterations may fill caches of reusable rows; both counts hold them, so they cancel out.
constexpr int fewIterations = 2;
constexpr int moreIterations = 12;

std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// callgrind's pattern for the benchmark's function alone, not the lambdas inside it:
// "BM_Build<Table>/items:100" -> "*BM_Build<*Table>(benchmark::State&)".
std::string functionPattern(const std::string& name)
{
    std::string function = name.substr(0, name.find('/'));
    const size_t open = function.find('<');
    if (open != std::string::npos)
        function.insert(open + 1, "*");
    return "*" + function + "(benchmark::State&)";
}

std::string regexEscaped(const std::string& name)
{
    std::string out;
    for (const char c : name) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            out += '\\';
        out += c;
    }
    return out;
}

// Runs the counted program with the kernel's address randomisation off for it alone.
const char fixedAddresses[] = "setarch \"$(uname -m)\" -R";

// The instructions callgrind counted in `file`, or below 0.
double totalIn(const std::string& file)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        for (const char* key : {"totals:", "summary:"})
            if (line.rfind(key, 0) == 0)
                return std::strtod(line.c_str() + std::strlen(key), nullptr);
    return -1;
}

// The loop of a benchmark is counted alone: its counts are zeroed as the loop starts, and written
// out as a part of their own as it ends. What the function does before (the rows built and
// measured) and after (their teardown) swings by tens of thousands of instructions between
// processes (in font look-ups), which against one scroll step of about ten
// thousand was the spread of a goal. With threads counted apart, callgrind writes each part
// once per thread: "<file>.<part>-<thread>", the main thread's the first.
const char loopOnly[] = " --zero-before='benchmark::State::StartKeepRunning()'"
                        " --dump-before='benchmark::State::FinishKeepRunning()'";

// The main thread's instructions over the loops counted in the parts written to `out`, or below 0.
double loopTotal(const std::string& out)
{
    double total = -1;
    for (int part = 1;; ++part) {
        const double counted = totalIn(out + "." + std::to_string(part) + "-01");
        if (counted < 0)
            return total;
        total = std::max(total, 0.0) + counted;
    }
}

// Why a counted run gave no count, from what valgrind and the program said: what stopped it (an
// instruction valgrind cannot run, a signal) and where, else the log's last line.
std::string failureIn(const std::string& log)
{
    auto message = [](const std::string& line) {
        const size_t text = line.find_first_not_of("=0123456789 ");
        return text == std::string::npos ? line : line.substr(text);
    };
    std::ifstream in(log);
    std::string line, last, stop;
    while (std::getline(in, line)) {
        if (stop.empty()) {
            for (const char* what : {"Unrecognised instruction", "Illegal opcode", "Process terminating"})
                if (line.find(what) != std::string::npos)
                    stop = "valgrind: " + message(line);
        } else if (line.find(" at 0x") != std::string::npos) {
            return stop + " (" + message(line) + ")";
        }
        if (!line.empty())
            last = message(line);
    }
    if (!stop.empty())
        return stop;
    return last.empty() ? "the counted run failed" : "the counted run failed: " + last;
}
}

void InstructionCount::countable(benchmark::internal::Benchmark* benchmark)
{
    if (const char* iterations = std::getenv(iterationsVariable))
        benchmark->Iterations(std::atoi(iterations));
}

bool InstructionCount::counting()
{
    return std::getenv(iterationsVariable) != nullptr;
}

void InstructionCount::startInstrumentation()
{
    CALLGRIND_START_INSTRUMENTATION;
}

void InstructionCount::pause(benchmark::State& state)
{
    state.PauseTiming();
    CALLGRIND_TOGGLE_COLLECT;
}

void InstructionCount::resume(benchmark::State& state)
{
    CALLGRIND_TOGGLE_COLLECT;
    state.ResumeTiming();
}

std::map<std::string, double> InstructionCount::perIteration(const std::string& self,
                                                             const std::vector<std::string>& names,
                                                             std::map<std::string, std::string>& why)
{
    std::map<std::string, double> counts;
    auto allUncounted = [&](const std::string& reason) {
        for (const std::string& name : names)
            why[name] = reason;
        return counts;
    };
    if (std::system("valgrind --version >/dev/null 2>&1") != 0)
        return allUncounted("valgrind is not installed");
    char folderTemplate[] = "/tmp/lumeko-count-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (!folder)
        return allUncounted("no temporary folder");
    struct Job {
        std::string name;
        int iterations;
        double total = -1;
        std::string failure;
    };
    std::vector<Job> jobs;
    for (const std::string& name : names)
        for (const int iterations : {fewIterations, moreIterations})
            jobs.push_back({name, iterations, -1, {}});
    // Where the kernel refuses to run a program without address randomisation, it is counted as is.
    const std::string addresses = std::system((std::string(fixedAddresses) + " true >/dev/null 2>&1").c_str()) == 0
        ? std::string(fixedAddresses) + " "
        : std::string();
    std::atomic<size_t> next{0};
    auto work = [&]() {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            const std::string out = std::string(folder) + "/count-" + std::to_string(i);
            // A fixed hash seed: Qt's hashes then probe alike in every run. Addresses fixed too
            // (no layout randomisation), as hashes of pointers and the allocator's choices
            // follow them. Each thread is counted apart and only the main thread's count is
            // read: what the pool's threads do meanwhile depends on when they were scheduled.
            const std::string command = addresses + "env " + iterationsVariable + "=" + std::to_string(job.iterations)
                + " QT_HASH_SEED=0 valgrind --tool=callgrind --instr-atstart=no"
                + " --collect-atstart=no --separate-threads=yes" + loopOnly + " --toggle-collect="
                + quoted(functionPattern(job.name)) + " --callgrind-out-file=" + quoted(out) + " " + quoted(self)
                + " --benchmark_filter=" + quoted("^" + regexEscaped(job.name) + "(/iterations:[0-9]+)?$")
                + " --benchmark_repetitions=1 --benchmark_enable_random_interleaving=false >/dev/null 2>"
                + quoted(out + ".log");
            if (std::system(command.c_str()) == 0)
                job.total = loopTotal(out);
            if (job.total < 0)
                job.failure = failureIn(out + ".log");
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back(work);
    for (std::thread& worker : workers)
        worker.join();
    std::filesystem::remove_all(folder);
    for (size_t i = 0; i + 1 < jobs.size(); i += 2) {
        if (jobs[i].total > 0 && jobs[i + 1].total > jobs[i].total)
            counts[jobs[i].name] = (jobs[i + 1].total - jobs[i].total) / (moreIterations - fewIterations);
        else
            why[jobs[i].name] = !jobs[i].failure.empty() ? jobs[i].failure
                : !jobs[i + 1].failure.empty()           ? jobs[i + 1].failure
                                                         : "its loop counted no more with more iterations";
    }
    return counts;
}
