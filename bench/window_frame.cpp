// Frame costs of the window with the carousel and its turning model, at
// 1280 by 900 through OpenGL (software OpenGL under Xvfb is the floor that
// headless machines see). Run under
//   xvfb-run -a env QT_QPA_PLATFORM=offscreen build/release/bench/bench_window_frame
// - WindowFrame: the main window as the user sees it (the shoe's first
//   rules template in the editor, its model turning in the carousel, its
//   simulated device running): one whole frame, polish, sync and drawing
//   waited for to the end. Time is wall time; CPU is the whole process's,
//   the software renderer's threads included, which other load on the
//   machine does not inflate.
// - BandFrame: the same for the carousel band alone over an empty state.
// - CarouselMainThread: during carousel moves, one frame's main-thread work:
//   advancing the animations 16 ms (springs, fades, sparkle, the turn) with
//   the bindings they drive, then polish and sync.

#include "app/qmlmodules.h"
#include "app/snap/offscreenwindow.h"
#include "app/snap/snapscreens.h"
#include "app/snap/throwawayhome.h"
#include "app/window/windowstart.h"
#include "store/composer.h"

#include <benchmark/benchmark.h>

#include <QAnimationDriver>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QtQuick3D/qquick3d.h>

#include <chrono>
#include <memory>

namespace {

// Animation time that moves only when the benchmark says so.
class SteppedDriver : public QAnimationDriver {
public:
    void step() { elapsed_ += 16, advance(); }
    qint64 elapsed() const override { return elapsed_; }

private:
    qint64 elapsed_ = 0;
};

const char *const kScene = R"(
import QtQuick
import Orbel.Visuals
Rectangle {
    color: "#ececec"
    property alias carousel: carousel
    TargetCarousel {
        id: carousel
        y: 60
        width: parent.width
        height: 330
        onChosen: target => selected = target
    }
    TargetArt { x: 640; y: 520; target: 0; size: 120; opacity: 0.9 }
}
)";

// The main window on its shoe screen (as the screenshot mode shows it).
const char *const kWindow = "import QtQuick\nimport Orbel.Window\nRootView {}\n";

struct Window {
    QQmlEngine engine;
    OffscreenWindow window{QSize(1280, 900)};
    QQuickItem *root = nullptr;

    explicit Window(const char *qml)
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(qml, QUrl());
        root = qobject_cast<QQuickItem *>(component.create());
        window.setContent(root);
        for (int i = 0; i < 5; ++i) // shaders compile on the first frames
            window.capture();
        window.setRendersByItself(false); // one frame per iteration
    }
};

// Made on first use and dropped before the application goes.
std::unique_ptr<Window> band;
std::unique_ptr<Window> whole;

// One window at a time: the other one's timers and animations would run on.
Window &bandWindow()
{
    whole.reset();
    if (!band)
        band = std::make_unique<Window>(kScene);
    return *band;
}

Window &wholeWindow()
{
    band.reset();
    if (!whole) {
        SnapScreens::show(SnapScreens::screens().at(2)); // "1-shoe"
        whole = std::make_unique<Window>(kWindow);
    }
    return *whole;
}

void frames(benchmark::State &state, Window &w)
{
    for (auto _ : state) {
        QCoreApplication::processEvents();
        w.window.prepareFrame();
        w.window.drawFrame();
    }
}

void WindowFrame(benchmark::State &state) { frames(state, wholeWindow()); }
BENCHMARK(WindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime()->MeasureProcessCPUTime();

void BandFrame(benchmark::State &state) { frames(state, bandWindow()); }
BENCHMARK(BandFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime()->MeasureProcessCPUTime();

void CarouselMainThread(benchmark::State &state)
{
    Window &w = bandWindow();
    auto driver = std::make_unique<SteppedDriver>();
    driver->install();
    QObject *model = w.root->property("carousel").value<QObject *>()->property("model").value<QObject *>();
    int frame = 0;
    int direction = 1;
    for (auto _ : state) {
        // A move every 45 frames (0.72 s, the spring's time), to and fro along the band.
        if (frame++ % 45 == 0) {
            state.PauseTiming();
            const int index = model->property("currentIndex").toInt();
            if (index + direction < 0 || index + direction >= 8)
                direction = -direction;
            QMetaObject::invokeMethod(model, "go", Q_ARG(qint64, direction));
            state.ResumeTiming();
        }
        driver->step();
        w.window.prepareFrame();
        state.PauseTiming();
        w.window.drawFrame();
        state.ResumeTiming();
    }
    driver->uninstall();
}
BENCHMARK(CarouselMainThread)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    ThrowawayHome home;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QQuickWindow::setSceneGraphBackend(QStringLiteral("rhi"));
    QGuiApplication app(argc, argv);
    QSurfaceFormat::setDefaultFormat(QQuick3D::idealSurfaceFormat(4));
    WindowStart::applyLook(app);
    Composer::shared().setPersist(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    whole.reset();
    band.reset();
    return 0;
}
