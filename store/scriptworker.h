#pragma once
// The processes the script checks run in. The JavaScript engine stops a
// script at its loops and calls, and the kernel holds its memory at the
// check's bound (store/jobmemory.h), but nothing inside the engine stops a
// chain of promise jobs that never loops nor one native operation that runs
// for seconds; so the engine runs in worker processes started on first use,
// and the application watches the processor time of the check each one runs.
// A worker past the time budget (store/jsengine.h) is killed and the next
// check starts a fresh one. A worker keeps one engine for all its checks, so
// a check costs a fresh global context, not a new machine.
//
// A worker is a program of its own (store/worker/, store/scriptserve.h),
// started fresh, never forked from the application: a fork copies the locks
// other threads hold at that moment, and the copy would wait on them forever.
//
// The workers are a pool of at most one per two processors (or as many as
// ORBEL_SCRIPT_WORKERS says) within one memory budget for all of them,
// started as checks queue up: one check at a time keeps one worker, a long
// file of scripts spreads them over the pool. Each check runs within its
// worker's share of the budget; one that outgrows it runs again alone under
// the whole limit, so which worker answers, and how many there are, never
// changes the answer.

#include "store/jsengine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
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
    stoppedForMemory, //!< ended at the memory bound
    unavailable,      //!< the engine cannot start in this process
    notInstalled,     //!< the worker program is missing
    failed,           //!< the worker ended without an answer
    outgrown,         //!< grew past its share of the pool; never given to callers
};

struct Reply {
    Status status = Status::failed;
    std::vector<std::string> lines;
};

using Answered = std::function<void(Reply)>;

//! Replaces the limits of the checks that start afterwards (tests lower the
//! memory limit to reach it quickly): waits for the checks under way, then
//! the workers start afresh with the new limits.
void setLimits(const JsLimits &limits);

//! Starts a worker when none runs, without waiting for it: its engine comes
//! up while the caller goes on, so that the first check does not wait for
//! it. Returns at once; safe to call from any thread.
void warm();

//! Runs one check in a worker and waits for its answer or its stop. Safe to
//! call from any thread; checks from several threads run side by side.
Reply run(const Request &request);

//! Queues one check and returns at once; `answered` gets the reply later, on
//! one of the pool's threads. Checks start in the order they were queued.
void submit(Request request, Answered answered);

//! How many workers the pool keeps at most: the size asked for (by default
//! one per two processors, at least one, unless ORBEL_SCRIPT_WORKERS names
//! a number) within the memory budget of the limits in force.
std::size_t poolSize();
//! What a check may grow by at first in a pool of that size: the limit, or
//! the smaller share of the budget each worker has; a check that needs more
//! runs again alone under the limit.
std::size_t memoryShare();
std::size_t defaultPoolSize();
//! Asks for that number (tests and benchmarks compare pools of different
//! sizes); the memory budget still caps it.
void setPoolSize(std::size_t size);

} // namespace ScriptWorker
