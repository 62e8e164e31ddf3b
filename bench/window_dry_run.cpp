// A preview button of the voice template pressed in the real extension
// editor, until the log card with the recorded calls is drawn: the dry run
// in the sandbox, the log card made and laid out, and the frame. The first
// dry run of a process is measured one process at a time (each case below
// that says "first" runs one iteration; run it alone, several times):
//   for i in 1 2 3 4 5; do xvfb-run -a env QT_QPA_PLATFORM=offscreen \
//     build/release/bench/bench_window_dry_run --benchmark_filter=FirstWarmed; done
// - FirstWarmed: the editor has been shown for half a second (the sandbox
//   warms up meanwhile, as when a user reads the editor before pressing).
// - FirstCold: the sandbox is stopped just before the press, so the press
//   waits for its engine to start (what the first press cost before).
// - Again: presses in an editor that has shown a log already.

#include "app/qmlmodules.h"
#include "app/snap/offscreenwindow.h"
#include "model/templates.h"
#include "store/composer.h"
#include "store/jsengine.h"
#include "store/scriptworker.h"
#include "views/components/storeaccess.h"
#include "views/editors/exteditormodel.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Editor {
    QTemporaryDir dir;
    Composer store{{dir.filePath("data"), dir.filePath("settings.json")}};
    QQmlEngine engine;
    OffscreenWindow window{QSize(980, 1400)};
    ExtEditorModel *model = nullptr;
    QString talk; // the 話す button's control

    Editor()
    {
        store.setPersist(false);
        const Draft voice = Templates::voiceTalk();
        store.setTarget(voice.target);
        store.setDrafts({voice});
        StoreAccess::use(&store);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import Orbel.Editors\nExtensionEditor { width: 980 }", QUrl());
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties({{"draftId", voice.id.toString()}}));
        window.setContent(item);
        model = item->findChild<ExtEditorModel *>();
        ExtPreviewModel &preview = *model->preview();
        talk = preview.data(preview.index(3), ExtPreviewModel::ControlIdRole).toString();
        window.capture();
    }

    //! Runs the window for `ms` as the application would while the user looks.
    void idle(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    //! The press, until the frame with the log card is drawn.
    void pressAndDraw(benchmark::State &state)
    {
        model->preview()->press(talk);
        QCoreApplication::processEvents();
        window.prepareFrame();
        window.drawFrame();
        if (model->log().isEmpty())
            state.SkipWithError("no log");
    }
};

void FirstWarmed(benchmark::State &state)
{
    Editor editor;
    editor.idle(500);
    for (auto _ : state)
        editor.pressAndDraw(state);
}
BENCHMARK(FirstWarmed)->Unit(benchmark::kMillisecond)->Iterations(1);

void FirstCold(benchmark::State &state)
{
    Editor editor;
    editor.idle(500);
    ScriptWorker::setLimits(JsEngine::limits()); // ends the warmed worker
    for (auto _ : state)
        editor.pressAndDraw(state);
}
BENCHMARK(FirstCold)->Unit(benchmark::kMillisecond)->Iterations(1);

void Again(benchmark::State &state)
{
    Editor editor;
    editor.idle(500);
    editor.pressAndDraw(state); // the log card is made once
    for (auto _ : state)
        editor.pressAndDraw(state);
}
BENCHMARK(Again)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QQuickWindow::setSceneGraphBackend(QStringLiteral("rhi"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StoreAccess::use(nullptr);
    return 0;
}
