#pragma once
// The main of a benchmark that shows the window's own views: Qt Quick through
// OpenGL (a window that is never shown renders through a render control;
// without a display, run it under xvfb-run), the window's QML modules, and
// the offscreen platform. Cases that need no window run anywhere; a window
// case without OpenGL reports that it was skipped.
//
//     int main(int argc, char **argv) { return windowBenchmarkMain(argc, argv, [] { shared.reset(); }); }

#include "app/qmlmodules.h"
#include "app/snap/offscreenwindow.h"
#include "views/visuals/rendersetup.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <functional>

//! Runs the benchmarks; `beforeQuit` drops what must go before the application.
inline int windowBenchmarkMain(int argc, char **argv, const std::function<void()> &beforeQuit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RenderSetup::useOpenGL();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeQuit)
        beforeQuit();
    return 0;
}

//! Whether the window renders; a case calls it first and is skipped without OpenGL.
inline bool windowReady(benchmark::State &state, const OffscreenWindow &window)
{
    if (!window.ready())
        state.SkipWithError("no OpenGL: run under xvfb-run");
    return window.ready();
}
