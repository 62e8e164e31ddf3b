// One keystroke in the name field of a store with 10,000 drafts, typed into
// the shown main window as a user types it: the key goes to the window, the
// text field edits its text, the editor writes the draft through the store,
// the draft list updates and moves its row, the save is handed to the
// writer thread, and the frame that shows the letter is drawn. Run it on a
// display, or under
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/release/bench/bench_window_keystroke
// - NameKeystroke: one iteration is a letter typed, or taken back with
//   Backspace (so that the name keeps its length), from the key press to the
//   frame on the screen (wall time); `main_ms` is the main thread's processor
//   time for it, `process_ms` the whole process's (the renderer's threads
//   too). The keys come 30 ms apart, as a fast typist's do, so that the
//   window's frame pacing holds none of them back.
// - KeystrokeFloor: the same keystrokes in the least Qt Quick window with a
//   text field of the same font, on the same OpenGL set-up and pacing.
// - NewAndDeleteDraft: a new draft and its deletion in the same large store,
//   as the window's models handle them on the main thread, without a window.

#include "app/qmlmodules.h"
#include "app/snap/throwawayhome.h"
#include "views/visuals/framepacer.h"
#include "app/window/draftlistmodel.h"
#include "app/window/rootmodel.h"
#include "app/window/windowstart.h"
#include "store/composer.h"
#include "views/components/storeaccess.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>

namespace {

// 10,000 drafts of all eight targets, each stamped apart.
std::vector<Draft> largeStore()
{
    std::vector<Draft> drafts;
    for (int i = 0; i < 10000; ++i) {
        Draft d = Draft::blank(Target::all()[static_cast<std::size_t>(i % Target::count)]);
        d.name = "下書き " + std::to_string(i);
        d.updated = 787654321.0 + i;
        drafts.push_back(std::move(d));
    }
    return drafts;
}

double seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void runFor(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `condition` holds, for at most `limit`.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limit.count())
            return false;
        runFor(std::chrono::milliseconds(5));
    }
    return true;
}

QQuickItem *findItem(QQuickItem *at, const QString &name)
{
    if (at->objectName() == name)
        return at;
    for (QQuickItem *child : at->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// The frames a window puts on the screen, counted where they are drawn.
struct Frames {
    std::atomic<int> count{0};
    QEventLoop *waiting = nullptr;

    explicit Frames(QQuickWindow &window)
    {
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] { ++count; }, Qt::DirectConnection);
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] {
            if (waiting)
                waiting->quit();
        }, Qt::QueuedConnection);
    }

    // Runs the event loop until a frame after the `seen`th is on the screen.
    void after(int seen)
    {
        while (count == seen) {
            QEventLoop loop;
            waiting = &loop;
            QTimer::singleShot(1000, &loop, &QEventLoop::quit);
            if (count == seen)
                loop.exec();
            waiting = nullptr;
        }
    }
};

// Types into `field` of the shown `window`: a letter, then Backspace, and so
// on, each from its key to its frame.
void typeInto(benchmark::State &state, QQuickWindow &window, QQuickItem *field)
{
    if (!field) {
        state.SkipWithError("no text field");
        return;
    }
    window.requestActivate();
    waitUntil([&] { return window.isActive(); }, std::chrono::seconds(5));
    field->forceActiveFocus();
    Frames frames(window);
    runFor(std::chrono::milliseconds(500)); // the focus's own frames
    if (!field->hasActiveFocus()) {
        state.SkipWithError("the text field has no keyboard focus");
        return;
    }
    const QString before = field->property("text").toString();
    double mainSeconds = 0;
    double processSeconds = 0;
    bool letter = false;
    for (auto _ : state) {
        letter = !letter;
        const int seen = frames.count;
        QElapsedTimer wall;
        const double main = seconds(CLOCK_THREAD_CPUTIME_ID);
        const double process = seconds(CLOCK_PROCESS_CPUTIME_ID);
        wall.start();
        if (letter)
            QTest::keyClick(&window, Qt::Key_A);
        else
            QTest::keyClick(&window, Qt::Key_Backspace);
        frames.after(seen);
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
        mainSeconds += seconds(CLOCK_THREAD_CPUTIME_ID) - main;
        processSeconds += seconds(CLOCK_PROCESS_CPUTIME_ID) - process;
        state.PauseTiming();
        runFor(std::chrono::milliseconds(30));
        state.ResumeTiming();
    }
    if (letter)
        QTest::keyClick(&window, Qt::Key_Backspace);
    if (field->property("text").toString() != before)
        state.SkipWithError("the keys did not reach the text field");
    state.counters["main_ms"] = benchmark::Counter(mainSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["process_ms"] = benchmark::Counter(processSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

void NameKeystroke(benchmark::State &state)
{
    ThrowawayHome home;
    Composer store(Composer::Places::fromEnvironment());
    const std::vector<Draft> drafts = largeStore();
    store.setDrafts(drafts);
    // A target without a model: no frames but the keystrokes' own.
    store.setTarget(Target::snv);
    store.setSelectedID(store.forTarget().front().id);
    QQmlApplicationEngine engine;
    if (!WindowStart::load(engine, [&store]() -> Composer & { return store; })) {
        state.SkipWithError("the main window did not load");
        return;
    }
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    window->resize(1280, 900);
    QQuickItem *field = nullptr;
    waitUntil([&] { return (field = findItem(window->contentItem(), QStringLiteral("nameField"))) != nullptr; });
    runFor(std::chrono::seconds(3)); // the start's fades, sparkle and deferred views end
    typeInto(state, *window, field);
}
BENCHMARK(NameKeystroke)->Unit(benchmark::kMillisecond)->MinTime(3)->UseManualTime();

void KeystrokeFloor(benchmark::State &state)
{
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 1280
    height: 900
    visible: true
    TextField {
        objectName: "field"
        x: 300
        y: 440
        width: 600
        font.pixelSize: 24
        font.bold: true
        text: "下書き 9992"
    }
}
)");
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        state.SkipWithError("the floor window did not load");
        return;
    }
    FramePacer::pace(*window);
    waitUntil([&] { return window->isExposed(); });
    runFor(std::chrono::milliseconds(500));
    typeInto(state, *window, findItem(window->contentItem(), QStringLiteral("field")));
    window->close();
    QCoreApplication::processEvents();
}
BENCHMARK(KeystrokeFloor)->Unit(benchmark::kMillisecond)->MinTime(3)->UseManualTime();

// With `atOnce`, each list operation writes the drafts file itself, as
// headless users have it.
void NewAndDeleteDraft(benchmark::State &state, bool atOnce)
{
    QTemporaryDir dir;
    Composer store({dir.filePath("data"), dir.filePath("settings.json")});
    store.setDrafts(largeStore());
    StoreAccess::use(&store);
    RootModel root(store);
    DraftListModel list(store);
    if (atOnce)
        store.setSaving(Composer::Saving::atOnce);
    for (auto _ : state) {
        store.newDraft();
        store.deleteDraft(*store.selectedID());
    }
    root.saver().flush();
    StoreAccess::use(nullptr);
}
BENCHMARK_CAPTURE(NewAndDeleteDraft, onWriterThread, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NewAndDeleteDraft, savedAtOnce, true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    WindowStart::prepare(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
