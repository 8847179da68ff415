// Merging three 5-s 640x360 segments: our merge against the ffmpeg command line running the
// same filter graph with the same encoder settings. Each side's figure is its fastest run: a
// busy neighbour only ever adds time, so the fastest is what it moves least. The ratio is
// printed at the end.
#include "platform/media/ClipMerger.h"
#include "platform/media/MergePlan.h"
#include "platform/media/MergeSettings.h"
#include "platform/media/TestPatternWriter.h"

#include "RatioLine.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {
// Both sides read these same segments and settings, so the ratio compares only the merging. The
// temporary folder also takes both outputs and is deleted with the fixture.
struct Fixture {
    QTemporaryDir folder;
    QStringList segments;
    MergeSettings settings;

    Fixture()
    {
        for (int i = 0; i < 3; ++i) {
            segments << folder.path() + QStringLiteral("/segment%1.mp4").arg(i);
            TestPatternWriter::write(segments.last(), {QSize(640, 360), 0, 5.0, 30, true, true});
        }
    }

    QStringList commandLine(const QString& output) const
    {
        // -y lets each of the five runs overwrite the output of the one before. With -nostdin
        // ffmpeg can't ask, so without -y the second run would fail.
        QStringList args{"-nostdin", "-y", "-v", "error"};
        // -noautorotate is an input option and applies only to the -i after it, so it is repeated
        // for each segment.
        for (const QString& segment : segments)
            args << "-noautorotate"
                 << "-i" << segment;
        // The two -map labels must match the output names in the text from filterText(true).
        args << "-filter_complex" << MergePlan::make(segments, settings).filterText(true) << "-map"
             << "[outv]"
             << "-map"
             << "[outa]"
             << "-c:v" << settings.videoEncoder << "-preset" << settings.preset << "-crf"
             << QString::number(settings.crf) << "-c:a"
             << "aac"
             << "-b:a" << QString::number(settings.audioBitRate) << "-movflags"
             << "+faststart" << output;
        return args;
    }
};

// Built on the first call. Both benchmarks call it before their timed loop, so writing the
// segments is not timed.
Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

// Zero until its benchmark has run; main checks for that before dividing.
double mergeSeconds = 0;
double commandLineSeconds = 0;

void mergeWithOurCode(benchmark::State& state)
{
    const QString output = fixture().folder.path() + "/ours.mp4";
    QElapsedTimer timer;
    qint64 fastest = -1;
    for (auto _ : state) {
        timer.start();
        const ClipMerger::Result result = ClipMerger::mergeNow(fixture().segments, output, fixture().settings);
        // Negative means no run yet. Runs of 900, 850 and 870 ms leave 850, stored as 0.85 s.
        fastest = fastest < 0 ? timer.nsecsElapsed() : std::min(fastest, timer.nsecsElapsed());
        if (!result.ok)
            state.SkipWithError(result.error.toUtf8().constData());
    }
    mergeSeconds = double(fastest) / 1e9;
}
BENCHMARK(mergeWithOurCode)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void mergeWithTheCommandLine(benchmark::State& state)
{
    const QStringList args = fixture().commandLine(fixture().folder.path() + "/theirs.mp4");
    QElapsedTimer timer;
    qint64 fastest = -1;
    for (auto _ : state) {
        timer.start();
        // Blocks until ffmpeg exits, so process start-up is timed too. A failed start or a crash
        // gives a negative code, caught below.
        const int code = QProcess::execute(QStringLiteral("ffmpeg"), args);
        fastest = fastest < 0 ? timer.nsecsElapsed() : std::min(fastest, timer.nsecsElapsed());
        if (code != 0)
            state.SkipWithError("ffmpeg failed");
    }
    commandLineSeconds = double(fastest) / 1e9;
}
// The work happens in a child process, which this process's CPU time would miss.
BENCHMARK(mergeWithTheCommandLine)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A side without a time, for instance one filtered out, reports 999, far above the 1.20 limit.
    if (mergeSeconds <= 0 || commandLineSeconds <= 0)
        return printRatioLine("clip-merge-vs-ffmpeg", 999, 1.20) ? 0 : 1;
    std::printf("merge %.3f s, ffmpeg %.3f s\n", mergeSeconds, commandLineSeconds);
    // 1.8 s against 2.0 s gives 0.90; below 1 our merge is faster.
    return printRatioLine("clip-merge-vs-ffmpeg", mergeSeconds / commandLineSeconds, 1.20) ? 0 : 1;
}
