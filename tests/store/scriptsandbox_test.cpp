#include "store/scriptsandbox.h"

#include "store/scriptworker.h"

#include "casename.h"
#include "waitfor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

const std::string loopForever = "function go() { tov.flash(1); for (;;) {} }";

} // namespace

TEST(MockPrelude, IsTheFixedText)
{
    EXPECT_EQ(ScriptSandbox::mockPrelude.size(), 902u);
    EXPECT_THAT(std::string(ScriptSandbox::mockPrelude), StartsWith("var __calls = [];"));
}

struct SyntaxRow {
    std::string name;
    std::string script;
    bool passes;
};

class ScriptSyntax : public testing::TestWithParam<SyntaxRow> {};

TEST_P(ScriptSyntax, CompilesAsAFunctionBodyWithoutRunning)
{
    const auto problems = ScriptSandbox::syntax(GetParam().script);
    if (GetParam().passes) {
        EXPECT_THAT(problems, IsEmpty());
    } else {
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_THAT(problems[0], StartsWith("スクリプト: SyntaxError"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptSyntax,
    testing::Values(SyntaxRow{"PageScript", "(function(){\n  return document.title;\n})()", true},
                    SyntaxRow{"BareReturn", "return 42;", true},
                    SyntaxRow{"Empty", "", true},
                    SyntaxRow{"EndlessLoopIsNotRun", "for (;;) {}", true},
                    SyntaxRow{"UnbalancedBraces", "function go() {\n  tov.flash(1);\n", false},
                    SyntaxRow{"ClosesTheWrapper", "}); (function(){", false},
                    SyntaxRow{"QuotesAndBrackets", "return \"]) + (\" + '\\\\';", true},
                    SyntaxRow{"NulByteInside", std::string("return 1;\0 }", 12), false}),
    CaseName());

TEST(ScriptErrors, TopLevelExceptionHidesTheFunctionNames)
{
    EXPECT_THAT(ScriptSandbox::errors("notMocked.call();", {"go", "missing"}),
                ElementsAre("スクリプト: ReferenceError: Can't find variable: notMocked"));
}

TEST(ScriptErrors, ReportsEveryNamedFunctionTheScriptLacks)
{
    const std::string script = "function go() {}\nvar 撮る = function () {};\nvar notAFunction = 3;";
    EXPECT_THAT(ScriptSandbox::errors(script, {"go", "stop", "撮る", "notAFunction", "stop"}),
                ElementsAre("ボタンの関数「stop」がスクリプトにありません",
                            "ボタンの関数「notAFunction」がスクリプトにありません",
                            "ボタンの関数「stop」がスクリプトにありません"));
}

TEST(ScriptErrors, NamesThatAreNotIdentifiersAreMissingAndNeverRun)
{
    // Each of these would run code of its own if it were pasted into the script.
    const std::string script = "function go() {}\nvar hits = 0;\nfunction hit() { hits++; return go; }";
    const std::vector<std::string> names = {"go; hit()", "hit()", "(hit(), go)", "go\n", ""};
    const auto problems = ScriptSandbox::errors(script, names);
    ASSERT_EQ(problems.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(problems[i], "ボタンの関数「" + names[i] + "」がスクリプトにありません");
    EXPECT_THAT(ScriptSandbox::tryRun(script + "\nfunction show() { console.log(hits); }", "show"),
                ElementsAre("console.log(0)"));
}

TEST(ScriptErrors, EndlessTopLevelIsStoppedAndTheNextContextWorks)
{
    // The engine's limit counts the thread's processor time, so how long this
    // takes on the clock depends on the machine's load.
    auto problems = ScriptSandbox::errors("while (true) {}", {"go"});
    EXPECT_THAT(problems, ElementsAre(StartsWith("スクリプト: ")));

    problems = ScriptSandbox::errors("function f() { try { return f(); } catch (e) { return f(); } }\nf();", {});
    EXPECT_THAT(problems, ElementsAre(StartsWith("スクリプト: ")));

    EXPECT_THAT(ScriptSandbox::errors("function go() {}", {"go"}), IsEmpty());
}

TEST(ScriptErrors, NothingSurvivesIntoTheNextContext)
{
    EXPECT_THAT(ScriptSandbox::errors("function go() {}\nglobalThis.leak = go;", {"leak"}), IsEmpty());
    EXPECT_THAT(ScriptSandbox::errors("", {"leak"}),
                ElementsAre("ボタンの関数「leak」がスクリプトにありません"));
}

struct DryRunRow {
    std::string name;
    std::string script;
    std::vector<std::string> lines;
};

class DryRun : public testing::TestWithParam<DryRunRow> {};

TEST_P(DryRun, RecordsTheCallsOfGo)
{
    EXPECT_EQ(ScriptSandbox::tryRun(GetParam().script, "go"), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Mock, DryRun,
    testing::Values(
        DryRunRow{"Starter", "function go() {\n  tov.flash(\"こんにちは\");\n}\n", {"tov.flash(\"こんにちは\")"}},
        DryRunRow{"ArgumentTexts",
                  "function go() { glm.addText({a: [1, 'x/y']}, undefined, null, () => 1, 2.5); }",
                  {"glm.addText({\"a\":[1,\"x/y\"]}, , null, ƒ, 2.5)"}},
        DryRunRow{"AskThenSayInsideIt",
                  "function go() { tov.ask('s', 'p', function (answer, error) {\n"
                  "  tov.say(answer, {}, function () { snv.log(String(error)); });\n}); }",
                  {"tov.ask(\"s\", \"p\", ƒ)", "tov.say(\"(AI の答え)\", {}, ƒ)", "snv.log(\"null\")"}},
        DryRunRow{"CallbackOnlyWhenLast", "function go() { tov.ask(() => tov.flash(1), 'x'); }",
                  {"tov.ask(ƒ, \"x\")"}},
        DryRunRow{"ReturnedValues",
                  "function go() { console.log([tov.value('k'), glm.text('t'), snv.choice('c'),"
                  " tov.voices(), tov.project()]); }",
                  {"tov.value(\"k\")", "glm.text(\"t\")", "snv.choice(\"c\")", "tov.voices()",
                   "tov.project()",
                   "console.log([0.5,\"\",\"\",[{\"id\":\"kyoko\",\"name\":\"Kyoko\",\"lang\":\"ja-JP\","
                   "\"quality\":\"default\"}],null])"}},
        DryRunRow{"RecordsNothing", "function go() { return 1; }", {"(何も呼びません)"}},
        DryRunRow{"RecordsNothingAndThrows", "function go() { throw new Error('壊れた'); }",
                  {"⚠︎ Error: 壊れた"}},
        DryRunRow{"OnlyTheLastExceptionAfterTheCalls",
                  "tov.flash('top'); nope1();\nfunction go() { tov.flash('go'); nope2(); }",
                  {"tov.flash(\"top\")", "tov.flash(\"go\")", "⚠︎ ReferenceError: Can't find variable: nope2"}},
        DryRunRow{"MissingFunction", "tov.flash(1);", {"tov.flash(1)", "⚠︎ ReferenceError: Can't find variable: go"}},
        DryRunRow{"NotAFunction", "var go = 7;", {"⚠︎ TypeError: go is not a function"}},
        DryRunRow{"EndlessRecursion", "function go() { go(); }",
                  {"⚠︎ RangeError: Maximum call stack size exceeded."}},
        DryRunRow{"OverwrittenRecord", "function go() { tov.flash(1); __calls = 'x'; }", {"(何も呼びません)"}},
        DryRunRow{"RecordWithANonText", "function go() { tov.flash(1); __calls.push(2); }", {"(何も呼びません)"}},
        DryRunRow{"ThrownSymbol", "function go() { throw Symbol('s'); }",
                  {"⚠︎ TypeError: Cannot convert a symbol to a string"}}),
    CaseName());

TEST(DryRunLoop, EndlessFunctionIsStoppedAfterItsCalls)
{
    EXPECT_THAT(ScriptSandbox::tryRun(loopForever, "go"), ElementsAre("tov.flash(1)", StartsWith("⚠︎ ")));
    EXPECT_THAT(ScriptSandbox::tryRun("function go() { snv.log('again'); }", "go"), ElementsAre("snv.log(\"again\")"));
}

TEST(DryRunName, IsLookedUpNeverEvaluated)
{
    const std::string script = "function go() { tov.flash('go'); }";
    EXPECT_THAT(ScriptSandbox::tryRun(script, "go(); tov.flash('pasted')"),
                ElementsAre("⚠︎ ボタンの関数「go(); tov.flash('pasted')」がスクリプトにありません"));
    EXPECT_THAT(ScriptSandbox::tryRun(script, "toString"), ElementsAre("(何も呼びません)"));
    // No name at all: the engine's own refusal of the call "()".
    EXPECT_THAT(ScriptSandbox::tryRun(script, ""), ElementsAre(StartsWith("⚠︎ SyntaxError: ")));
}

struct NameRow {
    std::string name;
    std::string text;
    bool identifier;
};

class FunctionName : public testing::TestWithParam<NameRow> {};

TEST_P(FunctionName, OnlyPlainIdentifiers)
{
    EXPECT_EQ(ScriptSandbox::isFunctionName(GetParam().text), GetParam().identifier);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FunctionName,
    testing::Values(NameRow{"Ascii", "go", true}, NameRow{"DollarAndUnderscore", "$_a1", true},
                    NameRow{"Japanese", "写真を撮る", true}, NameRow{"CombiningMark", "e\u0301", true},
                    NameRow{"Empty", "", false}, NameRow{"LeadingDigit", "1go", false},
                    NameRow{"Call", "go()", false}, NameRow{"Space", "go now", false},
                    NameRow{"Dot", "tov.flash", false}, NameRow{"Escape", "\\u0067o", false},
                    NameRow{"TrailingLineFeed", "go\n", false}, NameRow{"Nul", std::string("go\0x", 4), false},
                    NameRow{"MalformedUtf8", "go\xff", false}, NameRow{"Hyphen", "my-go", false}),
    CaseName());

namespace {

const std::string timeStop = "時間切れで止めました (1.5 秒まで)";
const std::string memoryStop = "メモリを使いすぎたので止めました (1 GiB まで)";

std::string cut(const std::string &text)
{
    return text.substr(0, 2000) + "…";
}

} // namespace

// Scripts written to keep a check busy or to take its memory. Each row's check
// must end with the given problems, the same on every run, in every build and
// at any load; none may take the check's process with it. The memory bound
// refuses an allocation past it at once, so a script that asks for too much
// in one go is stopped for memory before it could run out of time. The time
// budget counts the script's own processor time, not the kernel's for the
// pages it fills (which a busy machine makes several times dearer), so a
// script that fills memory while it loops meets the memory limit first
// however loaded the machine is: the growing heaps and the nested JSON within
// half their time.
struct HostileRow {
    std::string name;
    std::string script;
    std::vector<std::string> runs;
    std::vector<std::string> problems;
};

class HostileScript : public testing::TestWithParam<HostileRow> {};

TEST_P(HostileScript, IsStoppedOrRefusedAndTheNextCheckRunsNormally)
{
    EXPECT_EQ(ScriptSandbox::errors(GetParam().script, GetParam().runs), GetParam().problems);
    EXPECT_THAT(ScriptSandbox::errors("function go() { tov.flash(1); }", {"go"}), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, HostileScript,
    testing::Values(
        HostileRow{"EndlessPromiseChain", "(function f() { Promise.resolve().then(f); })();", {"go"},
                   {"スクリプト: " + timeStop}},
        HostileRow{"EndlessAwaitLoop", "(async function () { for (;;) await 0; })();", {}, {"スクリプト: " + timeStop}},
        // Each call waits for the next: an endless chain of promise jobs whose
        // pending promises grow the heap a little at a time.
        HostileRow{"EndlessAsyncRecursion", "async function r(n) { await null; return r(n + 1); } r(0);", {},
                   {"スクリプト: " + timeStop}},
        // One budget for the whole check: the first look-up spends it and the
        // stop is reported, not four missing functions.
        HostileRow{"LoopingGetterForEveryButton",
                   "Object.defineProperty(globalThis, 'go', { get() { for (;;); } });", {"go", "go", "go", "go"},
                   {"スクリプト: " + timeStop}},
        HostileRow{"EndlessTopLevelLoop", "for (;;) {}", {}, {"スクリプト: " + timeStop}},
        HostileRow{"LongThrownText", "throw 'x'.repeat(1 << 20);", {"go"},
                   {"スクリプト: " + cut(std::string(2000, 'x'))}},
        HostileRow{"LongErrorMessage", "var m = 'm'; while (m.length < 1e6) m += m; throw new Error(m);", {},
                   {"スクリプト: " + cut("Error: " + std::string(2000, 'm'))}},
        HostileRow{"GibibyteThrownText", "throw 'x'.repeat(2 ** 30);", {}, {"スクリプト: " + memoryStop}},
        HostileRow{"LongestThrownText", "throw 'x'.repeat(2 ** 31 - 2);", {}, {"スクリプト: " + memoryStop}},
        HostileRow{"GrowingHeap", "var keep = []; for (;;) keep.push('k'.repeat(1 << 20) + keep.length);", {},
                   {"スクリプト: " + memoryStop}},
        HostileRow{"GrowingObjectHeap", "var keep = []; for (;;) keep.push({ n: keep.length });", {},
                   {"スクリプト: " + memoryStop}},
        // Ten million nested arrays: the engine's own tables outgrow the bound.
        HostileRow{"DeeplyNestedJson", "JSON.parse('['.repeat(1e7));", {}, {"スクリプト: " + memoryStop}},
        HostileRow{"BufferPastTheLimit", "new ArrayBuffer(2 ** 31);", {"go"}, {"スクリプト: " + memoryStop}},
        HostileRow{"WasmMemoryPastTheLimit", "new WebAssembly.Memory({ initial: 32768 });", {},
                   {"スクリプト: " + memoryStop}},
        // A refusal the script catches is no stop: it loops on until its time is up.
        HostileRow{"CaughtRefusalsInALoop", "for (;;) { try { 'x'.repeat(2 ** 30); } catch (e) {} }", {},
                   {"スクリプト: " + timeStop}},
        HostileRow{"SymbolRegistryWithoutEnd", "for (var i = 0; ; i++) Symbol.for('k' + i);", {},
                   {"スクリプト: " + timeStop}},
        HostileRow{"LongerThanTheLimit", "var a = 1;" + std::string(ScriptSandbox::maxScriptBytes, ' '), {"go"},
                   {"スクリプト: スクリプトが長すぎます (1024 KiB まで)"}}),
    CaseName());

TEST(HostileScript, MemoryPastTheLimitStopsTheCheckAndSaysSo)
{
    // A time limit out of reach, so that only memory can stop these however
    // slowly a loaded machine fills it.
    ScriptWorker::setLimits({30, std::size_t(64) << 20});
    // A rope of 256 Mi units made flat at once: refused.
    const auto flattened = ScriptSandbox::errors("var s = 'x'; for (var i = 0; i < 28; i++) s += s; s.indexOf('y');", {});
    // A heap that keeps growing a mebibyte at a time: stopped by its budget.
    const auto grown = ScriptSandbox::tryRun("function go() { var a = []; for (;;) a.push(new Uint8Array(1 << 20).fill(1)); }", "go");
    // One buffer of twice the limit, made and filled in one native call: refused.
    const auto filled = ScriptSandbox::errors("new Uint8Array(2 ** 27).fill(1);", {});
    // Nearly the whole limit in one text, then small objects: the engine's
    // heap cannot refuse those, and its end at the bound is the same stop.
    const auto crowded = ScriptSandbox::errors(
        "var big = 'x'.repeat(60 * 2 ** 20); var keep = []; for (;;) keep.push({ n: keep.length });", {});
    ScriptWorker::setLimits({});
    EXPECT_THAT(flattened, ElementsAre("スクリプト: メモリを使いすぎたので止めました (64 MiB まで)"));
    EXPECT_THAT(grown, ElementsAre("⚠︎ メモリを使いすぎたので止めました (64 MiB まで)"));
    EXPECT_THAT(filled, ElementsAre("スクリプト: メモリを使いすぎたので止めました (64 MiB まで)"));
    EXPECT_THAT(crowded, ElementsAre("スクリプト: メモリを使いすぎたので止めました (64 MiB まで)"));
    EXPECT_THAT(ScriptSandbox::errors("function go() {}", {"go"}), IsEmpty());
}

TEST(HostileScript, SyntaxCheckOfAnOverlongScriptIsRefusedBeforeParsing)
{
    EXPECT_THAT(ScriptSandbox::syntax(std::string(ScriptSandbox::maxScriptBytes + 1, ';')),
                ElementsAre("スクリプト: スクリプトが長すぎます (1024 KiB まで)"));
}

TEST(DryRunRecord, KeepsTheFirstCallsAndSaysWhereItStopped)
{
    auto lines = ScriptSandbox::tryRun("function go() { for (var i = 0; i < 5000; i++) tov.flash(i); }", "go");
    ASSERT_EQ(lines.size(), ScriptSandbox::maxRecordedCalls + 1);
    EXPECT_EQ(lines.front(), "tov.flash(0)");
    EXPECT_EQ(lines[ScriptSandbox::maxRecordedCalls - 1], "tov.flash(999)");
    EXPECT_EQ(lines.back(), ScriptSandbox::recordingStopped);

    // Calling the host without end: the record stays bounded, the stop comes last.
    lines = ScriptSandbox::tryRun("function go() { for (;;) glm.log('again'); }", "go");
    ASSERT_EQ(lines.size(), ScriptSandbox::maxRecordedCalls + 2);
    EXPECT_EQ(lines[ScriptSandbox::maxRecordedCalls], ScriptSandbox::recordingStopped);
    EXPECT_EQ(lines.back(), "⚠︎ " + timeStop);

    // A record the script fills itself is read no further than the bound.
    lines = ScriptSandbox::tryRun("function go() { for (var i = 0; i < 3000; i++) __calls[i] = 'x'; }", "go");
    ASSERT_EQ(lines.size(), ScriptSandbox::maxRecordedCalls + 1);
    EXPECT_EQ(lines.back(), ScriptSandbox::recordingStopped);
}

TEST(DryRunRecord, CutsLongLinesAndStopsJobChains)
{
    EXPECT_THAT(ScriptSandbox::tryRun("function go() { tov.flash('y'.repeat(1e6)); }", "go"),
                ElementsAre(cut("tov.flash(\"" + std::string(2000, 'y'))));
    EXPECT_THAT(ScriptSandbox::tryRun("function go() { (function f() { Promise.resolve().then(f); })(); }", "go"),
                ElementsAre("⚠︎ " + timeStop));
    EXPECT_THAT(ScriptSandbox::tryRun("async function go() { tov.flash(1); await 0; tov.flash(2); }", "go"),
                ElementsAre("tov.flash(1)", "tov.flash(2)"));
}

TEST(ScriptIsolation, NoScriptSeesAnothersGlobalsOrChangedBuiltIns)
{
    const std::string spoiler = "globalThis.leak = 1; Object.prototype.extra = 2; Array.prototype.map = null;\n"
                                "JSON.stringify = function () { return 'spoilt'; }; String.prototype.slice = null;\n"
                                "function go() { tov.flash(1); }";
    EXPECT_THAT(ScriptSandbox::errors(spoiler, {"go"}), IsEmpty());
    EXPECT_THAT(ScriptSandbox::tryRun(spoiler, "go"), ElementsAre(StartsWith("⚠︎ TypeError")));
    EXPECT_THAT(ScriptSandbox::tryRun("function go() { tov.flash(typeof leak, typeof ({}).extra, [1].map(String)); }",
                                      "go"),
                ElementsAre("tov.flash(\"undefined\", \"undefined\", [\"1\"])"));
}

// The symbol registry is each check's own (the engine's outlived its
// contexts, so a file of scripts that each filled it ran a later one out of
// time), and it works as the language says.
TEST(ScriptIsolation, EachCheckHasASymbolRegistryOfItsOwn)
{
    EXPECT_THAT(ScriptSandbox::tryRun("function go() {\n"
                                      "  var k = Symbol.for('k');\n"
                                      "  tov.flash(k === Symbol.for('k'), Symbol.keyFor(k), k.description,\n"
                                      "            Symbol.for(1) === Symbol.for('1'), Symbol.keyFor(Symbol('k')) === undefined,\n"
                                      "            Symbol.for.name, Symbol.for.length, Object.keys(Symbol).length);\n"
                                      "  try { Symbol.keyFor('k'); } catch (e) { tov.flash(e instanceof TypeError); }\n"
                                      "  try { Symbol.for(k); } catch (e) { tov.flash(e instanceof TypeError); }\n"
                                      "}",
                                      "go"),
                ElementsAre("tov.flash(true, \"k\", \"k\", true, true, \"for\", 1, 0)", "tov.flash(true)",
                            "tov.flash(true)"));
}

// A sandbox started ahead (an editor of scripts appeared) answers the first
// check as one started by that check would, and keeps its budget.
TEST(SandboxWarmUp, AWarmedSandboxAnswersAndStillStopsAtItsBudget)
{
    ScriptWorker::setLimits({30, std::size_t(64) << 20}); // no worker runs now
    ScriptSandbox::warm();
    ScriptSandbox::warm(); // once started, a warm-up leaves it as it is
    EXPECT_THAT(ScriptSandbox::tryRun("function go() { tov.flash('x'); }", "go"), ElementsAre("tov.flash(\"x\")"));
    const auto grown = ScriptSandbox::tryRun("function go() { var a = []; for (;;) a.push(new Uint8Array(1 << 20).fill(1)); }", "go");
    ScriptWorker::setLimits({});
    EXPECT_THAT(grown, ElementsAre("⚠︎ メモリを使いすぎたので止めました (64 MiB まで)"));
    // A warm-up after a stop starts the next worker.
    ScriptSandbox::warm();
    EXPECT_THAT(ScriptSandbox::syntax("return ("), ElementsAre(StartsWith("スクリプト: ")));
}

// The worker outlives the thread that started it (a pool's thread ends when
// idle) and answers the checks of other threads, also while those threads
// hold locks of their own.
TEST(SandboxWorker, OutlivesTheThreadThatStartedIt)
{
    ScriptWorker::setLimits({}); // no worker runs now
    std::vector<std::string> first;
    std::thread([&first] { first = ScriptSandbox::tryRun("function go() { tov.flash(1); }", "go"); }).join();
    EXPECT_THAT(first, ElementsAre("tov.flash(1)"));
    EXPECT_THAT(ScriptSandbox::tryRun("function go() { tov.flash(2); }", "go"), ElementsAre("tov.flash(2)"));
}

// One memory budget for all the workers: each keeps its engine beside the
// share its check may grow by, so under the 1 GiB limit four workers get
// 192 MiB each and no more than eight fit; one worker has the whole limit,
// and a smaller limit is the share once the budget holds that many.
TEST(SandboxPool, SharesOneMemoryBudgetAmongItsWorkers)
{
    struct Row {
        std::size_t asked;
        std::size_t limitMiB;
        std::size_t workers;
        std::size_t shareMiB;
    };
    for (const Row &row : {Row{1, 1024, 1, 1024}, Row{2, 1024, 2, 448}, Row{4, 1024, 4, 192}, Row{8, 1024, 8, 64},
                           Row{32, 1024, 8, 64}, Row{3, 256, 3, 256}, Row{4, 256, 4, 192}, Row{32, 64, 8, 64}}) {
        ScriptWorker::setLimits({1.5, row.limitMiB << 20});
        ScriptWorker::setPoolSize(row.asked);
        EXPECT_EQ(ScriptWorker::poolSize(), row.workers) << row.asked << " at " << row.limitMiB << " MiB";
        EXPECT_EQ(ScriptWorker::memoryShare(), row.shareMiB << 20) << row.asked << " at " << row.limitMiB << " MiB";
    }
    ScriptWorker::setLimits({});
    ScriptWorker::setPoolSize(ScriptWorker::defaultPoolSize());
}

// A check that needs more than its worker's share runs again alone under the
// whole limit, and answers what that limit gives: also when the script
// catches the refusal at its share and would have answered otherwise. Four
// workers share the budget (192 MiB each) under a limit of 512 MiB; each
// script takes 300 MiB one way or another and then defines `go`.
TEST(SandboxPool, ACheckPastItsShareGetsTheAnswerOfTheWholeLimit)
{
    ScriptWorker::setLimits({30, std::size_t(512) << 20});
    ScriptWorker::setPoolSize(4);
    ASSERT_EQ(ScriptWorker::memoryShare(), std::size_t(192) << 20);
    const std::string defineGo = "globalThis.go = function () {};";
    const std::vector<std::string> scripts = {
        "try { 'x'.repeat(300 * 2 ** 20).length; " + defineGo + " } catch (e) {}",
        "try { new Uint8Array(300 * 2 ** 20).fill(1); " + defineGo + " } catch (e) {}",
        "try { new WebAssembly.Memory({ initial: 4800 }); " + defineGo + " } catch (e) {}",
        "var keep = []; for (var i = 0; i < 300; i++) keep.push(new Uint8Array(2 ** 20).fill(1)); " + defineGo,
        "var keep = []; while (keep.length < 3e6) keep.push({ n: keep.length }); " + defineGo,
    };
    std::mutex lock;
    std::condition_variable done;
    std::vector<std::optional<ScriptSandbox::Lines>> answers(scripts.size() * 2);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Each beside a small check, so that other workers run meanwhile.
        const bool big = i % 2 == 0;
        ScriptSandbox::submit(ScriptSandbox::errorsJob(big ? scripts[i / 2] : defineGo, {"go"}),
                              [&, i](ScriptSandbox::Lines lines) {
                                  std::lock_guard<std::mutex> hold(lock);
                                  answers[i] = std::move(lines);
                                  done.notify_all();
                              });
    }
    {
        std::unique_lock<std::mutex> hold(lock);
        done.wait(hold, [&] { return std::all_of(answers.begin(), answers.end(), [](const auto &a) { return a.has_value(); }); });
    }
    // Past the whole limit it is the stop at that limit, not at the share.
    const auto pastTheLimit = ScriptSandbox::errors("new Uint8Array(600 * 2 ** 20).fill(1);", {});
    ScriptWorker::setPoolSize(ScriptWorker::defaultPoolSize());
    ScriptWorker::setLimits({});
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_THAT(*answers[i], IsEmpty()) << (i % 2 == 0 ? scripts[i / 2] : defineGo);
    EXPECT_THAT(pastTheLimit, ElementsAre("スクリプト: メモリを使いすぎたので止めました (512 MiB まで)"));
}

// A refusal at the share is known also of a check whose worker has to be
// killed afterwards: here the script takes another way when refused, an
// endless chain of promise jobs that only the kill stops, and the whole
// limit lets it through to the answer.
TEST(SandboxPool, ARefusalAtTheShareCountsAlsoWhenTheWorkerIsKilled)
{
    ScriptWorker::setLimits({1.5, std::size_t(512) << 20});
    ScriptWorker::setPoolSize(4);
    const auto lines = ScriptSandbox::errors(
        "var big = null; try { big = new Uint8Array(300 * 2 ** 20).fill(1); } catch (e) {}\n"
        "if (!big) (function f() { Promise.resolve().then(f); })();\n"
        "function go() {}",
        {"go"});
    ScriptWorker::setPoolSize(ScriptWorker::defaultPoolSize());
    ScriptWorker::setLimits({});
    EXPECT_THAT(lines, IsEmpty());
}

// The pool's size follows the machine (8 processors here, 2 on CI) within
// its memory budget: whatever it is, and whichever thread asks, every job gets
// the answer it gets alone. A smaller memory limit leaves room for three
// workers.
TEST(SandboxPool, AnswersAreTheSameForAnyPoolSizeAndAnyCallingThread)
{
    ScriptWorker::setLimits({1.5, std::size_t(256) << 20});
    const std::string memoryStop = "メモリを使いすぎたので止めました (256 MiB まで)";
    const std::vector<ScriptSandbox::Job> jobs = {
        ScriptSandbox::syntaxJob("return 1;"),
        ScriptSandbox::syntaxJob("function ("),
        ScriptSandbox::errorsJob("function go() {}", {"go", "stop"}),
        ScriptSandbox::errorsJob("for (;;) {}", {"go"}),
        ScriptSandbox::errorsJob("throw 'x'.repeat(2 ** 30);", {}),
        ScriptSandbox::tryRunJob("function go() { tov.flash(1); glm.log('a'); }", "go"),
        ScriptSandbox::tryRunJob("function go() { tov.ask('s', 'p', function (a) { tov.say(a); }); }", "go"),
        ScriptSandbox::tryRunJob("var a = 1;", "go"),
        ScriptSandbox::errorsJob(std::string(ScriptSandbox::maxScriptBytes + 1, ' '), {}),
    };
    ScriptWorker::setPoolSize(1);
    std::vector<ScriptSandbox::Lines> alone;
    for (const ScriptSandbox::Job &job : jobs)
        alone.push_back(ScriptSandbox::run(job));
    EXPECT_THAT(alone[3], ElementsAre("スクリプト: " + timeStop));
    EXPECT_THAT(alone[4], ElementsAre("スクリプト: " + memoryStop));

    ScriptWorker::setPoolSize(3);
    EXPECT_EQ(ScriptWorker::poolSize(), 3u);
    std::mutex lock;
    std::condition_variable done;
    std::vector<std::optional<ScriptSandbox::Lines>> together(jobs.size() * 2);
    for (std::size_t i = 0; i < together.size(); ++i)
        ScriptSandbox::submit(jobs[i % jobs.size()], [&, i](ScriptSandbox::Lines lines) {
            std::lock_guard<std::mutex> hold(lock);
            together[i] = std::move(lines);
            done.notify_all();
        });
    std::vector<std::thread> callers;
    std::vector<ScriptSandbox::Lines> fromThreads(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i)
        callers.emplace_back([&, i] { fromThreads[i] = ScriptSandbox::run(jobs[i]); });
    for (std::thread &caller : callers)
        caller.join();
    {
        std::unique_lock<std::mutex> hold(lock);
        done.wait(hold, [&] { return std::all_of(together.begin(), together.end(), [](const auto &l) { return l.has_value(); }); });
    }
    ScriptWorker::setPoolSize(ScriptWorker::defaultPoolSize());
    ScriptWorker::setLimits({});
    for (std::size_t i = 0; i < together.size(); ++i)
        EXPECT_EQ(*together[i], alone[i % jobs.size()]) << "job " << i;
    EXPECT_EQ(fromThreads, alone);
}

TEST(ScriptSandboxSubmitFor, AnswersOnTheMainThreadFromItsEventLoop)
{
    QObject receiver;
    std::optional<ScriptSandbox::Lines> answer;
    QThread *answeredOn = nullptr;
    ScriptSandbox::submitFor(&receiver, ScriptSandbox::tryRunJob("function go() { tov.flash('x'); }", "go"),
                             [&](ScriptSandbox::Lines lines) {
                                 answer = std::move(lines);
                                 answeredOn = QThread::currentThread();
                             });
    EXPECT_FALSE(answer) << "not before the event loop runs";
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
    EXPECT_THAT(*answer, ElementsAre("tov.flash(\"x\")"));
}
