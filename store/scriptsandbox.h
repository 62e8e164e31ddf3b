#pragma once
// Checks and dry runs of extension scripts in a fresh JavaScript context each,
// against a mock of the host apps' API that records every call made on it.
// Each check or dry run has one budget of time and memory for everything it
// runs (store/jsengine.h), in a worker process of its own that is ended when
// the engine cannot stop the script itself (store/scriptworker.h); a stopped
// script is reported like an exception, naming the limit it hit.

#include "store/scriptworker.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QObject;

namespace ScriptSandbox {

//! One check or dry run, as the functions below make it.
using Job = ScriptWorker::Request;
using Lines = std::vector<std::string>;
using Answered = std::function<void(Lines)>;

inline const std::string scriptPrefix = "スクリプト: ";
inline const std::string warningPrefix = "\u26A0\uFE0E ";

//! Evaluated before every script run against the mock: defines `__calls`,
//! `__api(name)`, the host objects `tov`, `glm`, `snv` and `console`.
extern const std::string_view mockPrelude;

//! A longer script is refused with a problem before it is parsed.
constexpr std::size_t maxScriptBytes = std::size_t(1) << 20;

//! A dry run records this many host calls; a further call ends the record
//! with `recordingStopped`.
constexpr std::size_t maxRecordedCalls = 1000;
extern const std::string recordingStopped;

//! Starts the sandbox's engine in the background when it is not running, so
//! that the next check or dry run does not wait for it. Returns at once.
void warm();

Job syntaxJob(const std::string &script);
Job errorsJob(const std::string &script, const std::vector<std::string> &runs);
Job tryRunJob(const std::string &script, const std::string &function);

//! What the job gives: the problems of a check, the record of a dry run.
//! Every function here is safe to call from any thread and answers the same
//! on every one.
Lines run(const Job &job);
//! The same, answered later: returns at once, and `answered` gets the lines
//! on one of the sandbox's threads (never the caller's). Jobs start in the
//! order they were given and run side by side on several workers.
void submit(Job job, Answered answered);
//! submit() for the main thread: `answered` gets the lines there, from its
//! event loop, unless `receiver` is gone by then.
void submitFor(QObject *receiver, Job job, Answered answered);

//! Empty, or one "スクリプト: " problem when the script does not compile as a
//! function body. Nothing runs.
std::vector<std::string> syntax(const std::string &script);

//! Runs the script's top level against the mock; one "スクリプト: " problem
//! when it throws, else one problem per name of `runs` that is not a function.
std::vector<std::string> errors(const std::string &script, const std::vector<std::string> &runs);

//! Runs the script, calls `function` with no arguments and returns the
//! recorded calls (at most `maxRecordedCalls`, then the `recordingStopped`
//! line), the last exception or the stop as a "⚠︎ " line, or "(何も呼びません)".
std::vector<std::string> tryRun(const std::string &script, const std::string &function);

//! Whether `name` is a plain JavaScript identifier (letters, digits, "$", "_",
//! no escapes, not starting with a digit): only such a name can name a
//! button's function.
bool isFunctionName(const std::string &name);

} // namespace ScriptSandbox
