// One timer step of the try-out panel at its highest speed (×600) as the
// window runs it, QML included: the device's ticks, the panel's values, the
// trace rows and the trace view's delegates for them, the face, and the
// frame's polish and sync (the main thread's share), measured on the real
// TryPanel in a window that is never shown. Run under
//   xvfb-run -a env QT_QPA_PLATFORM=offscreen build/release/bench/bench_window_tryout_step
// - MainThread: the step, then polish and sync (delegates made, the face painted).
// - Frame: the same with the frame drawn and waited for.

#include "app/qmlmodules.h"
#include "app/snap/offscreenwindow.h"
#include "device/qmcore.h"
#include "store/composer.h"
#include "views/components/storeaccess.h"
#include "views/tryout/trypanelmodel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

namespace {

// A busy program: a spinning rainbow, vibrations and a timer at every tap,
// and a schedule every five minutes (as bench_tryout_step).
Draft busyDraft()
{
    Draft d(Target::ring);
    d.name = "忙しい";
    d.devices = {"ring"};
    d.schedules = {Sched{"every", 7, 0, 0, 5, 0, 23}, Sched{"daily", 7, 30}};
    d.rules2 = {{12, 1, 0, 1, 7 * 32 + 3 * 8 + 7}, {12, 0, 0, 2, 2 * 32 + 3}, {12, 1, 0, 4, 65},
                {9, 0, 0, 2, 1},                   {9, 0, 0, 3, 254},         {12, 2, 0, 1, 4 * 32 + 8 + 6}};
    while (d.rules2.size() < 24)
        d.rules2.push_back({1, 0, 0, 2, 1});
    return d;
}

struct Panel {
    QTemporaryDir dir;
    Composer store{{dir.filePath("data"), dir.filePath("settings.json")}};
    QQmlEngine engine;
    OffscreenWindow window{QSize(330, 700)};
    TryPanelModel *model = nullptr;

    Panel()
    {
        store.setPersist(false);
        store.setTarget(Target::ring);
        store.newDraft(busyDraft());
        StoreAccess::use(&store);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import Orbel.Tryout\nTryPanel { width: 298 }", QUrl());
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{"draftId", store.drafts().back().id.toString()}}));
        window.setContent(item);
        model = qobject_cast<TryPanelModel *>(QQmlProperty::read(item, "model").value<QObject *>());
        for (int i = 0; i < 5; ++i)
            window.capture();
        model->core()->pause(); // the benchmark fires the steps itself
        model->setSpeed(600);
    }

    void step()
    {
        qmos_event(model->core()->state(), 1, 0, model->core()->now());
        model->core()->fire();
        QCoreApplication::processEvents();
        window.prepareFrame();
    }
};

std::unique_ptr<Panel> panel;

Panel &shared()
{
    if (!panel)
        panel = std::make_unique<Panel>();
    return *panel;
}

void MainThread(benchmark::State &state)
{
    Panel &p = shared();
    for (auto _ : state) {
        p.step();
        state.PauseTiming();
        p.window.drawFrame();
        state.ResumeTiming();
    }
    state.counters["trace"] = static_cast<double>(p.model->trace()->rowCount());
}
BENCHMARK(MainThread)->Unit(benchmark::kMillisecond)->MinTime(3);

void Frame(benchmark::State &state)
{
    Panel &p = shared();
    for (auto _ : state) {
        p.step();
        p.window.drawFrame();
    }
}
BENCHMARK(Frame)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QQuickWindow::setSceneGraphBackend(QStringLiteral("rhi"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    panel.reset();
    StoreAccess::use(nullptr);
    return 0;
}
