// The same with the Qt renderer on the offscreen platform: widgets made, shown and painted.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "frame_setup.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/renderer.h"

static void BM_FrameQtOffscreen(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "frame_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    FrameBenchSetup setup;
    forms::qt::InstallRenderer();
    for (auto _ : state) {
        auto window = FrameBenchSetup::BuildAndShow();
        forms::qt::WindowOf(*window)->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        M_PlugIn_Declarations::gblnParametersChanged = false;
        forms::Unload(*window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    forms::qt::RemoveRenderer();
}
BENCHMARK(BM_FrameQtOffscreen)->Unit(benchmark::kMillisecond);
