#include "InstructionCount.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
                                                             const std::vector<std::string>& names)
{
    std::map<std::string, double> counts;
    if (std::system("valgrind --version >/dev/null 2>&1") != 0)
        return counts;
    char folderTemplate[] = "/tmp/lumeko-count-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (!folder)
        return counts;
    struct Job {
        std::string name;
        int iterations;
        double total = -1;
    };
    std::vector<Job> jobs;
    for (const std::string& name : names)
        for (const int iterations : {fewIterations, moreIterations})
            jobs.push_back({name, iterations});
    std::atomic<size_t> next{0};
    auto work = [&]() {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            const std::string out = std::string(folder) + "/count-" + std::to_string(i);
            // A fixed hash seed: Qt's hashes then probe alike in every run.
            const std::string command = std::string("env ") + iterationsVariable + "=" + std::to_string(job.iterations)
                + " QT_HASH_SEED=0 valgrind --tool=callgrind --instr-atstart=no"
                + " --collect-atstart=no --toggle-collect=" + quoted(functionPattern(job.name))
                + " --callgrind-out-file=" + quoted(out) + " " + quoted(self)
                + " --benchmark_filter=" + quoted("^" + regexEscaped(job.name) + "(/iterations:[0-9]+)?$")
                + " --benchmark_repetitions=1 --benchmark_enable_random_interleaving=false >/dev/null 2>&1";
            if (std::system(command.c_str()) == 0)
                job.total = totalIn(out);
            std::remove(out.c_str());
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back(work);
    for (std::thread& worker : workers)
        worker.join();
    rmdir(folder);
    for (size_t i = 0; i + 1 < jobs.size(); i += 2)
        if (jobs[i].total > 0 && jobs[i + 1].total > jobs[i].total)
            counts[jobs[i].name] = (jobs[i + 1].total - jobs[i].total) / (moreIterations - fewIterations);
    return counts;
}
