#pragma once
// The process the script checks run in. The JavaScript engine stops a script
// at its loops and calls, but not a chain of promise jobs that never loop nor
// one native operation that allocates gigabytes; so the engine runs in a
// worker process started on first use, and the application watches the
// worker's processor time and memory while it waits for an answer. A worker
// past the budget (store/jsengine.h) is killed and the next check starts a
// fresh one. The worker keeps one engine for all checks, so a check costs a
// fresh global context, not a new machine.

#include "store/jsengine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ScriptWorker {

enum class Job : std::uint32_t { syntax, errors, tryRun };

struct Request {
    Job job = Job::syntax;
    std::string script;
    std::string function;           // tryRun
    std::vector<std::string> names; // errors
};

enum class Status : std::uint32_t {
    answered,         //!< `lines` hold the answer
    stoppedForTime,   //!< killed past the time budget
    stoppedForMemory, //!< killed past the memory budget
    unavailable,      //!< the engine cannot start in this process
    notInstalled,     //!< the worker program is missing
    failed,           //!< the worker ended without an answer
};

struct Reply {
    Status status = Status::failed;
    std::vector<std::string> lines;
};

//! Replaces the limits of the checks that start afterwards (tests lower the
//! memory limit to reach it quickly); the worker starts afresh with them.
void setLimits(const JsLimits &limits);

//! Starts the worker when none runs, without waiting for it: its engine
//! comes up while the caller goes on, so that the first job does not wait
//! for it. Returns at once; safe to call from any thread.
void warm();

//! Runs one job in the worker and waits for its answer or its stop. Safe to
//! call from any thread; jobs run one at a time.
Reply run(const Request &request);

//! The worker program's entry: its arguments are the limits' seconds and
//! bytes, its link to the application is descriptor 3. Returns only when
//! started wrongly.
int workerMain(int argc, char **argv);

} // namespace ScriptWorker
