#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// The main of a benchmark that makes widgets: an application on the offscreen platform (unless
// one is set), then every benchmark with the given reporter.
inline int runWidgetBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
