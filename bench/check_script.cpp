// The draft check of a script extension: a fresh JavaScript context, the
// mock prelude, the script's top level and the look-up of every button's
// function. Also the plugin script's syntax check and one button's dry run.
// The scripts run in the sandbox's worker process, so the times are wall
// clock: the calling thread mostly waits.

#include "store/composer.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

struct Store {
    QTemporaryDir temp;
    Composer composer{{temp.filePath("Orbel Composer"), temp.filePath("settings.conf")}};
};

void checkExtension(benchmark::State &state)
{
    Store store;
    const Draft draft = extension();
    for (auto _ : state) {
        const Composer::Check result = store.composer.check(draft);
        if (!result.ok)
            state.SkipWithError(result.problems.front().c_str());
        benchmark::DoNotOptimize(result.problems.data());
    }
}
BENCHMARK(checkExtension)->Unit(benchmark::kMillisecond)->UseRealTime();

void checkPluginScript(benchmark::State &state)
{
    Store store;
    Draft draft = Draft::blank(Target::zunt);
    draft.name = "題名";
    draft.script = extension().script;
    for (auto _ : state) {
        const Composer::Check result = store.composer.check(draft);
        benchmark::DoNotOptimize(result.problems.data());
    }
}
BENCHMARK(checkPluginScript)->Unit(benchmark::kMillisecond)->UseRealTime();

void tryRunButton(benchmark::State &state)
{
    const Draft draft = extension();
    for (auto _ : state) {
        const std::vector<std::string> lines = Composer::tryRun(draft, "speak");
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(tryRunButton)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
