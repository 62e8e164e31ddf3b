// A preview button of the voice template pressed in the extension editor:
// the preview names the button's function, the editor dry-runs it in the
// sandbox and its log holds the recorded calls.

#include "model/templates.h"
#include "store/composer.h"
#include "views/components/storeaccess.h"
#include "views/editors/exteditormodel.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void pressPreviewButton(benchmark::State &state)
{
    int argc = 1;
    char name[] = "bench";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    Composer composer({temp.filePath("Orbel Composer"), temp.filePath("settings.conf")});
    composer.setPersist(false);
    const Draft voice = Templates::voiceTalk();
    composer.setDrafts({voice});

    StoreAccess::use(&composer);
    ExtEditorModel editor;
    editor.setDraftId(voice.id.toString());
    ExtPreviewModel &preview = *editor.preview();

    const QString talk = preview.data(preview.index(3), ExtPreviewModel::ControlIdRole).toString();
    for (auto _ : state) {
        preview.press(talk);
        if (editor.log().isEmpty())
            state.SkipWithError("no log");
        benchmark::DoNotOptimize(editor.log().constData());
    }
    StoreAccess::use(nullptr);
}
BENCHMARK(pressPreviewButton)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
