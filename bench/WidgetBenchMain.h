#pragma once
// The main of a benchmark that needs windows: the offscreen platform unless another is
// set, the widget application, then whatever the benchmark registers before it runs.

#include "platform/app/GuiApplication.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

inline int runWidgetBenchmarks(int argc, char** argv, void (*setUp)() = nullptr)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!ensureWidgetApplication())
        return 1;
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
