// One keystroke in the name field of a store with 10,000 drafts, and one new
// and deleted draft there, as the window handles them on the main thread:
// the editor's write, the edit stamp, the draft list's row update and the
// save request (the save itself runs on the store's writer thread).

#include "app/window/draftlistmodel.h"
#include "app/window/rootmodel.h"
#include "store/composer.h"
#include "views/components/storeaccess.h"
#include "views/editors/headereditormodel.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

void NameKeystroke(benchmark::State &state)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QTemporaryDir dir;
    Composer store({dir.filePath("data"), dir.filePath("settings.json")});
    const std::vector<Draft> drafts = largeStore();
    store.setDrafts(drafts);
    StoreAccess::use(&store);
    RootModel root(store);
    DraftListModel list(store);
    store.setSelectedID(drafts[0].id);
    HeaderEditorModel editor;
    editor.setDraftId(drafts[0].id.toString());
    // A name of its usual length: a letter typed, then taken back.
    const QString name = editor.name();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        editor.setName(longer ? name + QLatin1Char('a') : name);
    }
    root.saver().flush();
}
BENCHMARK(NameKeystroke)->Unit(benchmark::kMicrosecond);

// A new draft and its deletion in the same large store, as the window
// handles them on the main thread (the list's rows, the selection, the save
// request); the save itself runs on the writer thread. With `atOnce`, each
// list operation writes the drafts file itself, as headless users have it.
void NewAndDeleteDraft(benchmark::State &state, bool atOnce)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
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
}
BENCHMARK_CAPTURE(NewAndDeleteDraft, onWriterThread, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NewAndDeleteDraft, savedAtOnce, true)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
