// The headless check of a configuration array of 1,000 items, half of them
// script extensions (each script compiled and run against the mock host), half
// wearable rule programs. Reported as wall-clock time per item: the scripts
// run in the sandbox's worker process.

#include "app/cli/checkcli.h"
#include "app/cli/headlessscope.h"
#include "store/storecheck.h"
#include "support/jsonwriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kItems = 1000;

fs::path g_file;

json extensionItem(int i)
{
    const std::string script = "var count = 0;\nfunction go() {\n  count += 1;\n  tov.flash(\"押した \" + count);\n}\n"
                               "function reset() {\n  count = 0;\n  tov.flash(tov.text(\"note\"));\n}\n";
    return {{"format", "orbel.compose"}, {"v", 1}, {"target", "tov"}, {"name", "拡張 " + std::to_string(i)},
            {"symbol", "sparkles"}, {"color", "purple"}, {"beta", true}, {"version", 1},
            {"ext",
             {{"controls",
               {{{"type", "button"}, {"label", "押す"}, {"run", "go"}},
                {{"type", "button"}, {"label", "戻す"}, {"run", "reset"}},
                {{"type", "text"}, {"label", "メモ"}, {"key", "note"}}}},
              {"network", json::array()}, {"secrets", json::array()}, {"tools", json::array()},
              {"speech", false}, {"ai", false}, {"script", script}}}};
}

json ruleItem(int i)
{
    return {{"format", "orbel.compose"}, {"v", 2}, {"target", "shoe"}, {"name", "合図 " + std::to_string(i)},
            {"symbol", "bell"}, {"color", "green"}, {"beta", true}, {"version", 1}, {"devices", {"shoe"}},
            {"rules",
             {{{"ev", 1}, {"evArg", 0}, {"cond", 0}, {"act", 2}, {"arg", 1}},
              {{"ev", 11}, {"evArg", 0}, {"cond", 0}, {"act", 3}, {"arg", 254}},
              {{"ev", 12}, {"evArg", 1}, {"cond", 1}, {"act", 2}, {"arg", 225}}}},
            {"schedules", {{{"kind", "daily"}, {"h", 7}, {"m", 30}, {"days", 31}}}}};
}

void run(benchmark::State &state, const OrbelJSON::DraftCheck &check)
{
    for (auto _ : state) {
        std::ostringstream out;
        if (CheckCLI::checkReport(g_file.string(), check, out) != 0)
            state.SkipWithError(out.str().c_str());
        benchmark::DoNotOptimize(out.str().data());
    }
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations()) * kItems,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CheckWithDraftCheck(benchmark::State &state) { run(state, StoreCheck::problems); }
void BM_CheckReaderOnly(benchmark::State &state)
{
    run(state, [](const Draft &) { return std::vector<std::string>{}; });
}

BENCHMARK(BM_CheckWithDraftCheck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckReaderOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The store the check creates must not touch the user's own files.
    const fs::path home = fs::temp_directory_path() / ("bench-check-cli-" + std::to_string(::getpid()));
    fs::create_directories(home / "data");
    fs::create_directories(home / "config");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);

    json items = json::array();
    for (int i = 0; i < kItems; ++i)
        items.push_back(i % 2 ? ruleItem(i) : extensionItem(i));
    g_file = home / "items.json";
    std::ofstream(g_file) << Json::write(items);

    HeadlessScope scope;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(home);
    return 0;
}
