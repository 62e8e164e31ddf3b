// The headless check of a configuration array of 1,000 items, half of them
// script extensions (each script compiled and run against the mock host), half
// wearable rule programs. Reported as wall-clock time per item: the scripts
// run in the sandbox's worker processes.
//
// The WholeProcess cases run `orbel-composer --check` itself on that file
// and, side by side, on a file of 1,000 rule items alone: a process each
// run, start-up and the workers' start included, as a user runs it.

#include "app/cli/checkcli.h"
#include "app/cli/headlessscope.h"
#include "store/storecheck.h"
#include "support/jsonwriter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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

void run(benchmark::State &state, const CheckCLI::PlannedCheck &check)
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

void BM_CheckWithDraftCheck(benchmark::State &state) { run(state, CheckCLI::storePlan); }
void BM_CheckReaderOnly(benchmark::State &state)
{
    run(state, [](const Draft &, const Qm::ScheduleProblems &) { return StoreCheck::Plan{}; });
}

BENCHMARK(BM_CheckWithDraftCheck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckReaderOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

fs::path g_rulesFile;

// One run of the executable's check of `file`, its output thrown away, with
// at most `workers` sandbox workers (0: as many as the pool chooses).
void checkProcess(benchmark::State &state, const fs::path &file, long workers)
{
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (workers > 0)
                ::setenv("ORBEL_SCRIPT_WORKERS", std::to_string(workers).c_str(), 1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::execl(ORBEL_COMPOSER_EXE, ORBEL_COMPOSER_EXE, "--check", file.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the check failed");
    }
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations()) * kItems,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Alternated, so that both files meet the same load; the file with scripts
// also with one and with eight workers.
void BM_WholeProcess(benchmark::State &state)
{
    checkProcess(state, state.range(0) ? g_file : g_rulesFile, state.range(1));
}
BENCHMARK(BM_WholeProcess)
    ->ArgNames({"halfScripts", "workers"})
    ->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({1, 8})
    ->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({1, 8})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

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
    json rules = json::array();
    for (int i = 0; i < kItems; ++i)
        rules.push_back(ruleItem(i));
    g_rulesFile = home / "rules.json";
    std::ofstream(g_rulesFile) << Json::write(rules);

    HeadlessScope scope;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(home);
    return 0;
}
