// One timer step of the try-out panel at its highest speed (×600: 300 device
// ticks of 100 ms per 50 ms firing) with everything the main thread does for
// it: the ticks, the engine's output reads, the panel's published values, the
// trace rows that arrive, and (in the second case) the redraw of the face.
// The Window cases run the real TryPanel in a window that is never shown, so
// that the trace view's delegates, the face's painting and the frame's
// polish and sync count too (under xvfb-run when there is no display):
// - WindowStepMainThread: the step, then polish and sync (the main thread's share);
// - WindowStepFrame: the same with the frame drawn and waited for.

#include "windowbench.h"

#include "device/qmcore.h"
#include "store/composer.h"
#include "views/components/storeaccess.h"
#include "views/tryout/devicefacepainting.h"
#include "views/tryout/trypanelmodel.h"

#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTemporaryDir>

#include <memory>

namespace {

// A busy program: a spinning rainbow that lasts, vibrations and a timer at every
// tap, a tap's worth of rules for each event, and a schedule every five minutes.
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

// A store in `dir` that holds the busy draft, named as the views' store
// (the panel's model finds its draft there when it is made).
std::unique_ptr<Composer> busyStore(const QTemporaryDir &dir)
{
    auto store = std::make_unique<Composer>(Composer::Places{dir.filePath("data"), dir.filePath("settings.json")});
    store->setPersist(false);
    store->setTarget(Target::ring);
    store->newDraft(busyDraft());
    StoreAccess::use(store.get());
    return store;
}

struct Panel {
    Panel()
    {
        model.setDraftId(composer->drafts().back().id.toString());
        model.setShown(true);
        model.core()->pause(); // the benchmark fires the steps itself
        model.setSpeed(600);
        // What a view reads when the outputs or the trace change.
        QObject::connect(&model, &TryPanelModel::outputsChanged, [this] {
            benchmark::DoNotOptimize(model.rgb());
            benchmark::DoNotOptimize(model.clockText());
            benchmark::DoNotOptimize(model.timers());
            benchmark::DoNotOptimize(model.face() + model.vib() + model.battery() + model.mode());
        });
        QObject::connect(model.trace(), &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex &, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 benchmark::DoNotOptimize(model.trace()->index(row).data(TraceModel::LineRole));
                         });
    }

    void step()
    {
        qmos_event(model.core()->state(), 1, 0, model.core()->now());
        model.core()->fire();
    }

    QTemporaryDir dir;
    std::unique_ptr<Composer> composer = busyStore(dir);
    TryPanelModel model;
};

void TryoutStepAtFullSpeed(benchmark::State &state)
{
    Panel panel;
    for (auto _ : state)
        panel.step();
    state.counters["trace"] = static_cast<double>(panel.model.trace()->rowCount());
}
BENCHMARK(TryoutStepAtFullSpeed)->Unit(benchmark::kMillisecond);

void TryoutStepWithFaceRedraw(benchmark::State &state)
{
    Panel panel;
    QImage canvas(298, 190, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        panel.step();
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        const auto &rgb = panel.model.core()->rgb();
        DeviceFacePainting::paint(painter, canvas.size(), "ring", {rgb.begin(), rgb.end()},
                                  panel.model.face(), 0);
    }
}
BENCHMARK(TryoutStepWithFaceRedraw)->Unit(benchmark::kMillisecond);

struct WindowPanel {
    QTemporaryDir dir;
    std::unique_ptr<Composer> store = busyStore(dir);
    QQmlEngine engine;
    OffscreenWindow window{QSize(330, 700)};
    TryPanelModel *model = nullptr;

    WindowPanel()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import Orbel.Tryout\nTryPanel { width: 298 }", QUrl());
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{"draftId", store->drafts().back().id.toString()}}));
        window.setContent(item);
        model = item ? qobject_cast<TryPanelModel *>(QQmlProperty::read(item, "model").value<QObject *>()) : nullptr;
        if (!model || !model->core())
            return;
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

std::unique_ptr<WindowPanel> windowPanel;

// The one window panel (made on first use), or nothing when it cannot run here.
WindowPanel *shared(benchmark::State &state)
{
    if (!windowPanel)
        windowPanel = std::make_unique<WindowPanel>();
    if (!windowReady(state, windowPanel->window))
        return nullptr;
    if (!windowPanel->model || !windowPanel->model->core()) {
        state.SkipWithError("the panel did not start");
        return nullptr;
    }
    return windowPanel.get();
}

void WindowStepMainThread(benchmark::State &state)
{
    WindowPanel *p = shared(state);
    if (!p)
        return;
    for (auto _ : state) {
        p->step();
        state.PauseTiming();
        p->window.drawFrame();
        state.ResumeTiming();
    }
    state.counters["trace"] = static_cast<double>(p->model->trace()->rowCount());
}
BENCHMARK(WindowStepMainThread)->Unit(benchmark::kMillisecond)->MinTime(3);

void WindowStepFrame(benchmark::State &state)
{
    WindowPanel *p = shared(state);
    if (!p)
        return;
    for (auto _ : state) {
        p->step();
        p->window.drawFrame();
    }
}
BENCHMARK(WindowStepFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char **argv)
{
    return windowBenchmarkMain(argc, argv, [] {
        windowPanel.reset();
        StoreAccess::use(nullptr);
    });
}
