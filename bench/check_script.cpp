// The draft check of a script extension: a fresh JavaScript context, the
// mock prelude, the script's top level and the look-up of every button's
// function. Also the plugin script's syntax check and one button's dry run.
// The scripts run in the sandbox's worker process, so the times are wall
// clock: the calling thread mostly waits.
//
// The floor: what the engine itself costs for the same check, a fresh
// global context in one shared group, the mock prelude and the script
// evaluated in it and each button's function looked up, in a loop of a
// process of its own (the engine must not
// start in this one, whose workers are forked from it). Beside it the
// sandbox's own cost of the same check, one worker and four answering the
// checks of 500 scripts queued at once (`sandboxQueuedChecks`), and one answering them
// one at a time (`sandboxCheckOneByOne`, the round trip of each included).
// The counter cpu_us is the processor time per script of the process that
// ran it (the floor's, or the workers'), which the machine's load sways less
// than the wall time.

#include "store/scriptsandbox.h"
#include "store/scriptworker.h"
#include "store/storecheck.h"

#include <JavaScriptCore/JavaScript.h>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

Control button(const std::string &run)
{
    Control control;
    control.label = run;
    control.run = run;
    return control;
}

Control value(const std::string &type, const std::string &key)
{
    Control control;
    control.type = type;
    control.key = key;
    if (type == "choice")
        control.options = {"a", "b"};
    return control;
}

// A Tovarine extension as its editor would hold it: four buttons, three value
// controls and a script of about a hundred lines.
Draft extension()
{
    Draft draft = Draft::blank(Target::tov);
    draft.name = "写真の仕上げ";
    draft.controls = {button("go"), button("cutout"), button("speak"), button("reset"),
                      value("slider", "amount"), value("toggle", "loud"), value("choice", "style")};
    std::string script = "var state = { runs: 0, last: null };\n"
                         "function amount() { return tov.value('amount'); }\n";
    for (int i = 0; i < 20; ++i) {
        script += "function helper" + std::to_string(i) + "(x) {\n"
                  "  var list = [];\n"
                  "  for (var k = 0; k < 4; k++) list.push(x * k + " + std::to_string(i) + ");\n"
                  "  return list.join(',');\n}\n";
    }
    script += "function go() { state.runs++; tov.apply('grade', { amount: amount() }); tov.flash(helper3(2)); }\n"
              "function cutout() { tov.ml('cutout', tov.selected(), amount()); }\n"
              "function speak() { tov.say(tov.text('style'), { rate: 0.5 }, function () { tov.flash('done'); }); }\n"
              "function reset() { state = { runs: 0, last: null }; tov.resetChat(); }\n";
    draft.script = script;
    return draft;
}

// The functions the draft's buttons run, as the check calls them.
std::vector<std::string> buttonRuns(const Draft &draft)
{
    std::vector<std::string> runs;
    for (const Control &control : draft.controls)
        if (control.type == ControlType::button)
            runs.push_back(control.run);
    return runs;
}

void checkExtension(benchmark::State &state)
{
    const Draft draft = extension();
    for (auto _ : state) {
        const StoreCheck::Outcome result = StoreCheck::check(draft);
        if (!result.ok)
            state.SkipWithError(result.problems.front().c_str());
        benchmark::DoNotOptimize(result.problems.data());
    }
}
BENCHMARK(checkExtension)->Unit(benchmark::kMillisecond)->UseRealTime();

void checkPluginScript(benchmark::State &state)
{
    Draft draft = Draft::blank(Target::zunt);
    draft.name = "題名";
    draft.script = extension().script;
    for (auto _ : state) {
        const StoreCheck::Outcome result = StoreCheck::check(draft);
        benchmark::DoNotOptimize(result.problems.data());
    }
}
BENCHMARK(checkPluginScript)->Unit(benchmark::kMillisecond)->UseRealTime();

void tryRunButton(benchmark::State &state)
{
    const Draft draft = extension();
    for (auto _ : state) {
        const std::vector<std::string> lines = ScriptSandbox::tryRun(draft.script, "speak");
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(tryRunButton)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kFloorScripts = 500;

// The processor time the process `pid` has used, all its threads together.
double cpuSeconds(const std::string &pid)
{
    double seconds = 0;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/" + pid + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long nanoseconds = 0;
        if (schedstat >> nanoseconds)
            seconds += double(nanoseconds) / 1e9;
    }
    return seconds;
}

// The processor time this process's children (the sandbox's workers) used.
double workersCpuSeconds()
{
    double seconds = 0;
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream children(task.path() / "children");
        std::string pid;
        while (children >> pid)
            seconds += cpuSeconds(pid);
    }
    return seconds;
}

struct PerScript {
    double wall = 0;
    double cpu = 0;
};

// Per script of the engine's floor, measured in a forked child.
PerScript floorPerScript(const std::string &script, const std::vector<std::string> &runs)
{
    int link[2];
    if (::pipe(link) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(link[0]);
        ::setenv("GIGACAGE_ENABLED", "0", 1); // as in the sandbox's workers
        ::close(STDERR_FILENO);                // which says so
        JSContextGroupRef group = JSContextGroupCreate();
        JSStringRef prelude = JSStringCreateWithUTF8CString(std::string(ScriptSandbox::mockPrelude).c_str());
        JSStringRef source = JSStringCreateWithUTF8CString(script.c_str());
        std::vector<JSStringRef> names;
        for (const std::string &run : runs)
            names.push_back(JSStringCreateWithUTF8CString(run.c_str()));
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds("self");
        for (int i = 0; i < kFloorScripts; ++i) {
            JSGlobalContextRef context = JSGlobalContextCreateInGroup(group, nullptr);
            JSEvaluateScript(context, prelude, nullptr, nullptr, 1, nullptr);
            JSEvaluateScript(context, source, nullptr, nullptr, 1, nullptr);
            for (JSStringRef name : names) {
                JSValueRef found = JSObjectGetProperty(context, JSContextGetGlobalObject(context), name, nullptr);
                if (!found || !JSValueIsObject(context, found))
                    ::_exit(1);
            }
            JSGlobalContextRelease(context);
        }
        PerScript each{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFloorScripts,
                       (cpuSeconds("self") - cpuStart) / kFloorScripts};
        [[maybe_unused]] const ssize_t written = ::write(link[1], &each, sizeof each);
        ::_exit(0);
    }
    ::close(link[1]);
    PerScript each;
    if (::read(link[0], &each, sizeof each) != sizeof each)
        each = {};
    ::close(link[0]);
    ::waitpid(child, nullptr, 0);
    return each;
}

// Wall time per script, and the processor time per script as a counter.
void engineFloor(benchmark::State &state)
{
    const Draft draft = extension();
    const std::vector<std::string> runs = buttonRuns(draft);
    double cpu = 0;
    for (auto _ : state) {
        const PerScript each = floorPerScript(draft.script, runs);
        if (each.wall <= 0)
            state.SkipWithError("the floor did not run");
        state.SetIterationTime(each.wall);
        cpu += each.cpu;
    }
    state.counters["cpu_us"] = cpu / double(state.iterations()) * 1e6;
}
BENCHMARK(engineFloor)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

// A pool of `workers` answers the checks of kFloorScripts scripts queued at
// once (each worker within its share of the pool's memory).
void sandboxQueuedChecks(benchmark::State &state)
{
    const Draft draft = extension();
    const std::vector<std::string> runs = buttonRuns(draft);
    ScriptWorker::setPoolSize(std::size_t(state.range(0)));
    ScriptSandbox::run(ScriptSandbox::errorsJob(draft.script, runs)); // the worker is up
    double cpu = 0;
    for (auto _ : state) {
        std::mutex lock;
        std::condition_variable done;
        int left = kFloorScripts;
        const double cpuStart = workersCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFloorScripts; ++i)
            ScriptSandbox::submit(ScriptSandbox::errorsJob(draft.script, runs), [&](ScriptSandbox::Lines lines) {
                if (!lines.empty())
                    state.SkipWithError(lines.front().c_str());
                std::lock_guard<std::mutex> hold(lock);
                if (--left == 0)
                    done.notify_all();
            });
        std::unique_lock<std::mutex> hold(lock);
        done.wait(hold, [&] { return left == 0; });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                               kFloorScripts);
        cpu += (workersCpuSeconds() - cpuStart) / kFloorScripts;
    }
    state.counters["cpu_us"] = cpu / double(state.iterations()) * 1e6;
    ScriptWorker::setPoolSize(ScriptWorker::defaultPoolSize());
}
BENCHMARK(sandboxQueuedChecks)->ArgName("workers")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3);

void sandboxCheckOneByOne(benchmark::State &state)
{
    const Draft draft = extension();
    const std::vector<std::string> runs = buttonRuns(draft);
    ScriptWorker::setPoolSize(1);
    for (auto _ : state) {
        const ScriptSandbox::Lines lines = ScriptSandbox::run(ScriptSandbox::errorsJob(draft.script, runs));
        benchmark::DoNotOptimize(lines.data());
    }
    ScriptWorker::setPoolSize(ScriptWorker::defaultPoolSize());
}
BENCHMARK(sandboxCheckOneByOne)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
