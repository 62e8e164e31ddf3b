// Loading and saving a drafts file of 10,000 drafts: the JSON coding alone,
// and the store's start-up and atomic save on a real folder.
//
// With ORBEL_WRITE_SAMPLE=<path> (and optionally ORBEL_SAMPLE_COUNT=<drafts>)
// it only writes the sample drafts file there, for timing a cold process
// (`orbel-composer --read-drafts <path>`) and its peak memory.
//
// The cold start-up runs each store start-up in a new process of this program
// (ORBEL_START_UP_IN=<folder> makes it only start a store there and print the
// microseconds it took), so that every read works on fresh memory, as the
// application's own start does.

#include "sampledrafts.h"
#include "spawnself.h"

#include "model/draftjson.h"
#include "store/composer.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void encodeFile(benchmark::State &state)
{
    const std::vector<Draft> drafts = sampleDrafts();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = DraftJson::writeFile(drafts);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(encodeFile)->Unit(benchmark::kMillisecond);

void decodeFile(benchmark::State &state)
{
    const std::string text = DraftJson::writeFile(sampleDrafts());
    for (auto _ : state) {
        auto content = DraftJson::readFile(text);
        benchmark::DoNotOptimize(content->drafts.data());
    }
}
BENCHMARK(decodeFile)->Unit(benchmark::kMillisecond);

Composer::Places placesIn(const QTemporaryDir &temp)
{
    return {temp.filePath("Orbel Composer"), temp.filePath("settings.json")};
}

void writeSampleStore(const Composer::Places &places)
{
    Composer writer(places);
    writer.setDrafts(sampleDrafts());
    writer.save();
}

// Store start-up: reading and decoding drafts.json from disk.
void storeStartUp(benchmark::State &state)
{
    QTemporaryDir temp;
    const Composer::Places places = placesIn(temp);
    writeSampleStore(places);
    for (auto _ : state) {
        Composer store(places);
        benchmark::DoNotOptimize(store.drafts().size());
    }
}
BENCHMARK(storeStartUp)->Unit(benchmark::kMillisecond);

// The microseconds one store start-up takes in a new process of this program.
double startUpInNewProcess(const QString &folder)
{
    const auto child = spawnSelf("ORBEL_START_UP_IN=" + folder.toStdString());
    if (!child)
        return -1;
    char text[64] = {};
    const ssize_t n = ::read(child->output, text, sizeof text - 1);
    ::close(child->output);
    int status = 0;
    ::waitpid(child->pid, &status, 0);
    return n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::atof(text) : -1;
}

// Store start-up from a cold process: only the start-up itself is timed.
void storeStartUpColdProcess(benchmark::State &state)
{
    QTemporaryDir temp;
    const Composer::Places places = placesIn(temp);
    writeSampleStore(places);
    for (auto _ : state) {
        const double micros = startUpInNewProcess(places.folder);
        if (micros < 0) {
            state.SkipWithError("the start-up process failed");
            break;
        }
        state.SetIterationTime(micros / 1e6);
    }
}
BENCHMARK(storeStartUpColdProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// One save: encode, write a temporary file, flush it to disk and rename it
// (each after a change: a save with nothing new writes nothing).
void storeSave(benchmark::State &state)
{
    QTemporaryDir temp;
    Composer store(placesIn(temp));
    store.setDrafts(sampleDrafts());
    Draft edited = store.drafts()[0];
    for (auto _ : state) {
        edited.name += "a";
        store.updateDraft(edited);
        store.save();
    }
}
BENCHMARK(storeSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (const char *folder = std::getenv("ORBEL_START_UP_IN")) {
        const Composer::Places places{QString::fromLocal8Bit(folder), QString::fromLocal8Bit(folder) + "/settings.json"};
        const auto start = std::chrono::steady_clock::now();
        Composer store(places);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        std::printf("%.0f\n", took.count());
        return store.drafts().empty() ? 1 : 0;
    }
    if (const char *path = std::getenv("ORBEL_WRITE_SAMPLE")) {
        const char *count = std::getenv("ORBEL_SAMPLE_COUNT");
        const std::string text = DraftJson::writeFile(sampleDrafts(count ? std::atoi(count) : draftCount));
        QFile file(QString::fromLocal8Bit(path));
        return file.open(QIODevice::WriteOnly) && file.write(text.data(), qint64(text.size())) == qint64(text.size())
                   ? 0
                   : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
