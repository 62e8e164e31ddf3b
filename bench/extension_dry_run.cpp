// A preview button of the voice template pressed in the extension editor:
// the preview names the button's function, the editor has the sandbox
// dry-run it and its log holds the recorded calls once the answer came.
// `pressPreviewButton` is the press to the log; `pressReturns` only the press
// itself, which is all the main thread waits for.
//
// The Window cases press it in the real extension editor, in a window that
// is never shown, until the log card with the calls is drawn: the dry run,
// the log card made and laid out, and the frame (under xvfb-run when there
// is no display). The first dry run of a process is measured one process at
// a time: each "First" case runs one iteration; run it alone, several times:
//   for i in 1 2 3 4 5; do
//     xvfb-run -a build/release/bench/bench_extension_dry_run --benchmark_filter=WindowFirstWarmed/500
//   done
// - WindowFirstWarmed/<ms>: the editor has been shown for 0.5 s or 1.5 s
//   (the sandbox warms up meanwhile, as while a user reads the editor);
// - WindowFirstCold: the sandbox is stopped just before the press, so the
//   press waits for its engine to start (what every first press cost before);
// - WindowAgain: presses in an editor that shows a log already.

#include "windowbench.h"

#include "model/templates.h"
#include "store/composer.h"
#include "store/jsengine.h"
#include "store/scriptworker.h"
#include "views/components/storeaccess.h"
#include "views/editors/exteditormodel.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

namespace {

// The answer comes through the event loop.
void waitForTheLog(ExtEditorModel &editor)
{
    while (editor.dryRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// The voice template in the extension editor's model, without a window.
struct VoiceEditorModel {
    // The views' store, named before the editor is made and for as long as it lives.
    struct NamedStore {
        explicit NamedStore(Composer &store) { StoreAccess::use(&store); }
        ~NamedStore() { StoreAccess::use(nullptr); }
    };

    QTemporaryDir temp;
    Composer composer{{temp.filePath("Orbel Composer"), temp.filePath("settings.conf")}};
    NamedStore named{composer};
    ExtEditorModel editor;
    QString talk; // the 話す button's control

    VoiceEditorModel()
    {
        composer.setPersist(false);
        const Draft voice = Templates::voiceTalk();
        composer.setDrafts({voice});
        editor.setDraftId(voice.id.toString());
        ExtPreviewModel &preview = *editor.preview();
        talk = preview.data(preview.index(3), ExtPreviewModel::ControlIdRole).toString();
    }
    void press() { editor.preview()->press(talk); }
};

void pressPreviewButton(benchmark::State &state)
{
    VoiceEditorModel voice;
    for (auto _ : state) {
        voice.press();
        waitForTheLog(voice.editor);
        if (voice.editor.log().isEmpty())
            state.SkipWithError("no log");
        benchmark::DoNotOptimize(voice.editor.log().constData());
    }
}
BENCHMARK(pressPreviewButton)->Unit(benchmark::kMillisecond);

void pressReturns(benchmark::State &state)
{
    VoiceEditorModel voice;
    for (auto _ : state) {
        voice.press();
        state.PauseTiming();
        waitForTheLog(voice.editor);
        state.ResumeTiming();
    }
}
BENCHMARK(pressReturns)->Unit(benchmark::kMicrosecond);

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
        engine.addImportPath(QStringLiteral("qrc:/"));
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
        waitForTheLog(*model);
        QCoreApplication::processEvents();
        window.prepareFrame();
        window.drawFrame();
        if (model->log().isEmpty())
            state.SkipWithError("no log");
    }
};

void WindowFirstWarmed(benchmark::State &state)
{
    Editor editor;
    if (!windowReady(state, editor.window))
        return;
    editor.idle(static_cast<int>(state.range(0)));
    for (auto _ : state)
        editor.pressAndDraw(state);
}
BENCHMARK(WindowFirstWarmed)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(500)->Arg(1500);

void WindowFirstCold(benchmark::State &state)
{
    Editor editor;
    if (!windowReady(state, editor.window))
        return;
    editor.idle(500);
    ScriptWorker::setLimits(JsEngine::limits()); // ends the warmed worker
    for (auto _ : state)
        editor.pressAndDraw(state);
}
BENCHMARK(WindowFirstCold)->Unit(benchmark::kMillisecond)->Iterations(1);

void WindowAgain(benchmark::State &state)
{
    Editor editor;
    if (!windowReady(state, editor.window))
        return;
    editor.idle(500);
    editor.pressAndDraw(state); // the log card is made once
    for (auto _ : state)
        editor.pressAndDraw(state);
}
BENCHMARK(WindowAgain)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    return windowBenchmarkMain(argc, argv, [] { StoreAccess::use(nullptr); });
}
