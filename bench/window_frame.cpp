// Frame costs of the window at 1280 by 900, drawn the way the application
// draws it: a shown window on its own surface (the application's surface
// format, its render loop and its buffer swap). Run it on a display, or under
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/bench/bench_window_frame
// (software OpenGL there is the floor that headless machines see).
// - WindowFrame: the main window as the user sees it (the shoe's first rules
//   template in the editor, its model turning in the carousel, its simulated
//   device running); one iteration is the time from one frame on the screen
//   to the next while the model turns (one a step of the turn, 64 ms apart);
//   `cpu_ms_per_frame` is the processor time of a frame, the whole
//   process's, the renderer's threads included, and `processors` how many
//   processors that kept busy. The window is paced as the application's is.
// - BandFrame: the same for the carousel band alone over an empty state.
// - StillWindow: the main window on a screen where nothing moves (Sonavel,
//   no drafts): frames drawn and processor time over 10 s, after the start's
//   animations have ended. Both should be nothing.
// - CarouselMainThread: during carousel moves, one frame's main-thread work:
//   advancing the animations 16 ms (springs, fades, sparkle, the turn) with
//   the bindings they drive, then polish and sync (through a render control,
//   whose frames the benchmark paces).
// bench/frames/window_frames.sh measures the real application's frames
// from outside, through the X server, beside these.

#include "app/qmlmodules.h"
#include "app/snap/offscreenwindow.h"
#include "app/snap/snapscreens.h"
#include "app/snap/throwawayhome.h"
#include "views/visuals/framepacer.h"
#include "views/visuals/rendersetup.h"
#include "app/window/windowstart.h"
#include "store/composer.h"
#include "views/components/storeaccess.h"

#include <benchmark/benchmark.h>

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <ctime>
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

const char *const kBand = R"(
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

// The main window's content (as the screenshot mode shows it).
const char *const kWindow = "import QtQuick\nimport Orbel.Window\nRootView {}\n";

QQuickItem *make(QQmlEngine &engine, const char *qml)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    return qobject_cast<QQuickItem *>(component.create());
}

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A shown window, as the application shows its own, counting its frames.
struct ShownWindow {
    QQuickView view;
    std::atomic<int> frames{0};
    QElapsedTimer clock;
    std::atomic<qint64> lastFrameNs{0};
    QEventLoop *waiting = nullptr;

    explicit ShownWindow(const char *qml)
    {
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 900);
        view.setContent(QUrl(), nullptr, make(*view.engine(), qml));
        clock.start();
        // Emitted where the frame was drawn (the render thread, with the
        // threaded loop): timed there, waited for here.
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [this] {
            lastFrameNs = clock.nsecsElapsed();
            ++frames;
        }, Qt::DirectConnection);
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [this] {
            if (waiting)
                waiting->quit();
        }, Qt::QueuedConnection);
        FramePacer::pace(view); // as the application paces and draws its window
        RenderSetup::drawFlat(view);
        view.show();
    }

    // Runs the event loop until the next frame is on the screen; its time
    // since the one before.
    double nextFrameSeconds()
    {
        const int seen = frames;
        const qint64 before = lastFrameNs;
        while (frames == seen) {
            QEventLoop loop;
            waiting = &loop;
            QTimer::singleShot(1000, &loop, &QEventLoop::quit);
            if (frames == seen)
                loop.exec();
            waiting = nullptr;
        }
        return double(lastFrameNs - before) / 1e9;
    }

    static void run(std::chrono::milliseconds time)
    {
        QEventLoop loop;
        QTimer::singleShot(time, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

std::unique_ptr<ShownWindow> shown;
Composer *store = nullptr; //!< the benchmark's own, over the throwaway home

// One window at a time: another one's timers and animations would run on.
ShownWindow &showWindow(const char *qml, int screen)
{
    shown.reset();
    SnapScreens::show(*store, SnapScreens::screens().at(std::size_t(screen)));
    shown = std::make_unique<ShownWindow>(qml);
    // The first frames make the shaders, models and effects.
    for (int i = 0; i < 10; ++i)
        shown->nextFrameSeconds();
    return *shown;
}

// The time from one frame to the next (the benchmark's time), and beside it
// the processor time a frame took (all the process's threads: the
// renderer's do most of the drawing) and the processors it kept busy.
void frames(benchmark::State &state, ShownWindow &w)
{
    double wall = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double before = processSeconds();
        const double interval = w.nextFrameSeconds();
        cpu += processSeconds() - before;
        wall += interval;
        state.SetIterationTime(interval);
    }
    state.counters["cpu_ms_per_frame"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["processors"] = wall > 0 ? cpu / wall : 0;
}

constexpr int kShoeScreen = 2; // "1-shoe"

void WindowFrame(benchmark::State &state) { frames(state, showWindow(kWindow, kShoeScreen)); }
BENCHMARK(WindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->UseManualTime()->MeasureProcessCPUTime();

void BandFrame(benchmark::State &state) { frames(state, showWindow(kBand, kShoeScreen)); }
BENCHMARK(BandFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->UseManualTime()->MeasureProcessCPUTime();

void StillWindow(benchmark::State &state)
{
    SnapScreens::Screen still{"still", Target::snv, std::nullopt};
    shown.reset();
    SnapScreens::show(*store, still);
    shown = std::make_unique<ShownWindow>(kWindow);
    shown->nextFrameSeconds();
    shown->run(std::chrono::seconds(8)); // the start's sparkle, fades and deferred 3D views end
    for (auto _ : state) {
        const int before = shown->frames;
        const double cpu = processSeconds();
        shown->run(std::chrono::seconds(10));
        state.counters["frames"] = shown->frames - before;
        state.counters["cpu_s"] = processSeconds() - cpu;
    }
    shown.reset();
}
BENCHMARK(StillWindow)->Unit(benchmark::kSecond)->Iterations(1);

void CarouselMainThread(benchmark::State &state)
{
    shown.reset();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    OffscreenWindow window{QSize(1280, 900)};
    QQuickItem *root = make(engine, kBand);
    window.setContent(root);
    for (int i = 0; i < 5; ++i) // shaders compile on the first frames
        window.capture();
    window.setRendersByItself(false); // one frame per iteration
    auto driver = std::make_unique<SteppedDriver>();
    driver->install();
    QObject *model = root->property("carousel").value<QObject *>()->property("model").value<QObject *>();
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
        window.prepareFrame();
        state.PauseTiming();
        window.drawFrame();
        state.ResumeTiming();
    }
    driver->uninstall();
    window.setContent(nullptr);
}
BENCHMARK(CarouselMainThread)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    ThrowawayHome home;
    RenderSetup::useOpenGL();
    QGuiApplication app(argc, argv);
    WindowStart::applyLook(app);
    Composer composer(Composer::Places::fromEnvironment());
    composer.setPersist(false);
    StoreAccess::use(&composer);
    store = &composer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shown.reset();
    return 0;
}
