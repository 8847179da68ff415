// The cover picker's strip on a 375-point screen: 8 frames of a 60-s 1280x720 clip, read as the
// picker reads them, against the ffmpeg command line grabbing the same 8 frames (one run per
// frame with an input seek, raw RGB out). Both are timed by CPU time, ours of this process (the
// decoder's threads included) and the command line's of its processes, so other programs on a
// busy machine do not move the ratio much; each side's figure is its fastest run, what a busy
// neighbour moves least. The ratio is printed at the end.
#include "platform/media/TestPatternWriter.h"
#include "recording/ClipFrames.h"

#include "RatioLine.h"
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {
struct Fixture {
    QTemporaryDir folder;
    QString clip = folder.path() + QStringLiteral("/clip.mp4");
    QList<double> times;

    Fixture()
    {
        TestPatternWriter::write(clip, {QSize(1280, 720), 0, 60.0, 30, true, false});
        times = ClipFrames::stripTimes(375, ClipFrames::probe(clip)->wholeSeconds());
    }
};

Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

// CPU seconds, user and system, of this process or of its finished children.
double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double oursSeconds = 0;
double commandLineSeconds = 0;

void framesWithOurCode(benchmark::State& state)
{
    double fastest = -1;
    for (auto _ : state) {
        const double before = cpuSeconds(RUSAGE_SELF);
        const auto info = ClipFrames::probe(fixture().clip);
        int read = 0;
        for (double at : ClipFrames::stripTimes(375, info ? info->wholeSeconds() : 0))
            read += !ClipFrames::frameAt(fixture().clip, at).isNull();
        const double spent = cpuSeconds(RUSAGE_SELF) - before;
        fastest = fastest < 0 ? spent : std::min(fastest, spent);
        if (read != 8)
            state.SkipWithError("a frame was not read");
    }
    oursSeconds = fastest;
}
BENCHMARK(framesWithOurCode)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void framesWithTheCommandLine(benchmark::State& state)
{
    double fastest = -1;
    for (auto _ : state) {
        const double before = cpuSeconds(RUSAGE_CHILDREN);
        for (int j = 0; j < fixture().times.size(); ++j) {
            QStringList args{"-nostdin", "-v", "error", "-y"};
            args << "-ss" << QString::number(fixture().times[j], 'f', 4) << "-i" << fixture().clip;
            args << "-frames:v"
                 << "1"
                 << "-f"
                 << "rawvideo"
                 << "-pix_fmt"
                 << "rgb24" << fixture().folder.path() + QStringLiteral("/frame%1.rgb").arg(j);
            if (QProcess::execute(QStringLiteral("ffmpeg"), args) != 0)
                state.SkipWithError("ffmpeg failed");
        }
        const double spent = cpuSeconds(RUSAGE_CHILDREN) - before;
        fastest = fastest < 0 ? spent : std::min(fastest, spent);
    }
    commandLineSeconds = fastest;
}
BENCHMARK(framesWithTheCommandLine)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Writing the clip is no part of either side's cost: made here, it stays out of the first
    // timed iteration.
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (oursSeconds <= 0 || commandLineSeconds <= 0)
        return printRatioLine("cover-strip-frames-vs-ffmpeg", 999, 1.50) ? 0 : 1;
    std::printf("8 strip frames, CPU time: ours %.3f s, ffmpeg %.3f s\n", oursSeconds, commandLineSeconds);
    return printRatioLine("cover-strip-frames-vs-ffmpeg", oursSeconds / commandLineSeconds, 1.50) ? 0 : 1;
}
