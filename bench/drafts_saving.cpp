// Saving the drafts as the window does, on the store's writer thread, against
// saving at once on the main thread (as every save did before):
// - mainThreadSave: what an edit of one draft and its save cost the main
//   thread, at 10,000 and 100,000 drafts (the writer writes all the while);
// - onDisk: how long a change takes to be on disk, from an idle writer, and
//   from the middle of another write (it then goes with the next one).
//
// kill -9 after a change is a timed command of its own:
//   ORBEL_KILL_AFTER_MS=250 [ORBEL_KILL_TRIALS=20] [ORBEL_SAMPLE_COUNT=10000] bench_drafts_saving
// starts a store in a new process of this program per trial, which keeps
// editing one draft (a write always under way) and makes one change to
// another; the process is killed that long after the change, and the trial
// reads the drafts file back. It prints how many trials lost their change,
// and on standard error, for each trial whose change was on disk before the
// kill, how long that took ("saved <ms>"), and for each trial that lost it,
// why ("lost: <why>": the change not on disk yet, or a trial gone wrong).

#include "sampledrafts.h"
#include "spawnself.h"

#include "model/draftjson.h"
#include "store/composer.h"
#include "support/safefile.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

Composer::Places placesIn(const QString &folder) { return {folder + "/Orbel Composer", folder + "/settings.json"}; }

void writeSample(const Composer::Places &places, int count)
{
    Composer writer(places);
    writer.setDrafts(sampleDrafts(count));
    writer.save();
}

QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_drafts_saving";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// An edit of one draft (its name grows) and the save the window asks for.
void mainThreadSave(benchmark::State &state, Composer::Saving saving)
{
    application();
    QTemporaryDir temp;
    const Composer::Places places = placesIn(temp.path());
    writeSample(places, static_cast<int>(state.range(0)));
    Composer store(places);
    store.setSaving(saving);
    Draft edited = store.drafts()[store.drafts().size() / 2];
    const std::string name = edited.name;
    bool longer = false;
    for (auto _ : state) {
        longer = !longer; // a letter typed, then taken back
        edited.name = longer ? name + "a" : name;
        store.updateDraft(edited);
        store.save();
    }
    store.waitSaved(); // after the timed loop
}
BENCHMARK_CAPTURE(mainThreadSave, onWriterThread, Composer::Saving::onWriterThread)
    ->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mainThreadSave, atOnce, Composer::Saving::atOnce)
    ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// From a change to its save's report. With `busy`, the change comes while the
// writer is in the middle of another write.
void onDisk(benchmark::State &state, bool busy)
{
    application();
    QTemporaryDir temp;
    const Composer::Places places = placesIn(temp.path());
    writeSample(places, static_cast<int>(state.range(0)));
    Composer store(places);
    store.setSaving(Composer::Saving::onWriterThread);
    Draft edited = store.drafts()[0];
    Draft other = store.drafts()[1];
    for (auto _ : state) {
        state.PauseTiming();
        if (busy) {
            other.name += "b";
            store.updateDraft(other);
            store.save();
            // Into the middle of that write (its encoding takes about half of it).
            std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0) / 1000));
        }
        state.ResumeTiming();
        edited.name += "a";
        store.updateDraft(edited);
        bool saved = false;
        store.whenSaved([&](const std::optional<std::string> &) { saved = true; });
        store.waitSaved();
        if (!saved)
            state.SkipWithError("the change was not reported saved");
    }
}
BENCHMARK_CAPTURE(onDisk, idleWriter, false)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(onDisk, duringAWrite, true)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The child of one kill trial: edits on and on, makes the change when asked.
int killChild(const QString &folder)
{
    QCoreApplication &app = application();
    Composer store(placesIn(folder));
    store.setSaving(Composer::Saving::onWriterThread);
    Draft busy = store.drafts()[1];
    QTimer typing;
    QObject::connect(&typing, &QTimer::timeout, [&] {
        busy.name += "a";
        store.updateDraft(busy);
        store.save();
    });
    typing.start(5);
    // A second into the typing, as a user edits long after the start.
    QTimer::singleShot(1000, [&] {
        Draft changed = store.drafts()[0];
        changed.name = "kill-test";
        store.updateDraft(changed);
        store.save();
        std::printf("changed\n");
        std::fflush(stdout);
        // How long it took to be on disk, for the trial to tell when it was not.
        const auto from = std::chrono::steady_clock::now();
        store.whenSaved([from](const std::optional<std::string> &) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - from);
            std::printf("saved %lld\n", static_cast<long long>(ms.count()));
            std::fflush(stdout);
        });
    });
    return app.exec();
}

// One trial: whether the change was on disk when the child was killed `afterMs` after it.
bool killTrial(const QString &folder, int afterMs)
{
    const auto child = spawnSelf("ORBEL_KILL_CHILD=" + folder.toStdString());
    if (!child)
        return false;
    char line[16] = {};
    const bool changed = ::read(child->output, line, std::strlen("changed\n")) > 0;
    if (changed)
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
    ::kill(child->pid, SIGKILL);
    ::waitpid(child->pid, nullptr, 0);
    char said[64] = {};
    const ssize_t got = ::read(child->output, said, sizeof said - 1);
    ::close(child->output);
    if (got > 0)
        std::fprintf(stderr, "%s", said); // "saved <ms>", when it was before the kill
    const auto text = SafeFile::read((folder + "/Orbel Composer/drafts.json").toStdString());
    const auto read = text ? DraftJson::readFile(*text) : std::nullopt;
    const bool kept = changed && read && !read->drafts.empty() && read->drafts[0].name == "kill-test";
    if (!kept) // why, for telling a late write from a trial that went wrong
        std::fprintf(stderr, "lost: %s\n", !changed ? "the child never made the change"
                                            : !read   ? "the drafts file did not read"
                                                      : "the change was not on disk yet");
    return kept;
}

int killTrials(int afterMs)
{
    const char *trialsText = std::getenv("ORBEL_KILL_TRIALS");
    const char *countText = std::getenv("ORBEL_SAMPLE_COUNT");
    const int trials = trialsText ? std::atoi(trialsText) : 20;
    const int count = countText ? std::atoi(countText) : draftCount;
    int lost = 0;
    for (int trial = 0; trial < trials; ++trial) {
        QTemporaryDir temp;
        writeSample(placesIn(temp.path()), count);
        if (!killTrial(temp.path(), afterMs))
            ++lost;
    }
    std::printf("kill -9 %d ms after a change, %d drafts, a write always under way: %d of %d trials lost it\n",
                afterMs, count, lost, trials);
    return lost == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (const char *folder = std::getenv("ORBEL_KILL_CHILD"))
        return killChild(QString::fromLocal8Bit(folder));
    if (const char *after = std::getenv("ORBEL_KILL_AFTER_MS"))
        return killTrials(std::atoi(after));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
