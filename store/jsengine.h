#pragma once
// The JavaScript engine the script checks share: one long-lived context group
// per thread, so that a check costs a fresh global context and not a whole
// new virtual machine. The engine's execution time limit is what is left of
// the running check's budget; when it runs out the engine asks that budget
// whether to stop, so one budget covers everything a check runs: the script,
// its pending promise jobs and every look-up and call made into it. The budget
// counts the processor time the script thread spends in its own code, not the
// kernel's time for it (store/processstats.h).

#include <JavaScriptCore/JavaScript.h>

#include <cstddef>
#include <string>

//! Why a check's script was stopped.
enum class JsStop { none, time, memory };

//! The processor time and memory one check may use, counted from its start.
struct JsLimits {
    double seconds = 1.5;
    std::size_t memoryBytes = std::size_t(1) << 30;
};

class JsBudget {
public:
    JsBudget();

    //! Counts from now: the check begins (its context may have been made
    //! earlier, while the worker waited for it). Its memory may grow by
    //! `memoryBytes`: the limit, or the smaller share of the pool the check
    //! runs in first (store/scriptworker.cpp).
    void start(std::size_t memoryBytes);
    //! Whether the check has used up its time or memory; records which.
    //! Memory is its growth under the worker's bound (store/jobmemory.h): the
    //! check stops a little before the bound, where the kernel would refuse.
    bool spent();
    //! The engine refused an allocation of the check: it stops at the memory limit.
    void refused() { m_stop = JsStop::memory; }
    JsStop stop() const { return m_stop; }
    //! The processor time left when the clock was last read (by start() or
    //! spent(), which the engine's entries call just before), 0 once spent.
    double secondsLeft() const;

private:
    double m_cpuStart = 0;
    double m_cpuLastLook = 0;
    double m_nextMemoryLook = 0;
    std::size_t m_memoryBytes = 0;
    JsStop m_stop = JsStop::none;
};

namespace JsEngine {

//! The limits every check runs under.
const JsLimits &limits();

//! Replaces the limits in this process; ScriptWorker::setLimits also hands
//! them to the worker.
void setLimits(const JsLimits &limits);

//! The engine's group for this thread, made on first use; null when the
//! engine cannot run in this process (an address-space limit too small for
//! the regions it reserves at start-up).
JSContextGroupRef group();

//! The budget the engine charges while a check runs on this thread.
void setActiveBudget(JsBudget *budget);

//! Drops the group after a stopped check, so that the next check starts on a
//! fresh machine whatever the stopped script left behind.
void discardGroup();

//! How a stop is reported after "スクリプト: " or "⚠︎ ".
std::string stopText(JsStop stop);

//! Address space the engine needs beyond what the process already maps: its
//! fixed 4 GiB structure region, a trimmed JIT reservation and some margin.
constexpr std::size_t addressSpaceNeeded = std::size_t(9) << 29; // 4.5 GiB

} // namespace JsEngine
