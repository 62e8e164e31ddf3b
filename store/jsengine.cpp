#include "store/jsengine.h"

#include "store/jobmemory.h"
#include "store/processstats.h"

#include <jsc/jsc.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

// The time limit lives in JavaScriptCore's private API: the library exports
// it, but Debian ships no header for it, so it is declared here.
extern "C" {
typedef bool (*JSShouldTerminateCallback)(JSContextRef context, void *data);
JS_EXPORT void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limitSeconds,
                                                   JSShouldTerminateCallback callback, void *data);
}

namespace {

// The engine's time limit is set to what is left of the check's budget
// before every entry into the script, and again whenever the engine asks and
// the budget is not spent yet, so the engine asks about once per check. It
// asks from a timer thread of its own, and two such requests that meet while
// the script thread takes the first one end the process (an assertion in the
// engine; with a short slice re-armed at each ask, an endless chain of promise
// jobs met it in one check of three beside a busy machine). A re-armed limit
// is never shorter than this. A chain of promise jobs each shorter than the
// limit is never asked about: the worker process's owner stops those
// (store/scriptworker.h).
constexpr double shortestLimitSeconds = 0.1;
// Reading the memory size costs a system call; once per this much processor
// time is plenty.
constexpr double memoryLookSeconds = 0.002;
// A check stops once its memory has grown by all but an eighth of the limit
// (896 MiB of 1 GiB), below the worker's bound (960 MiB, store/jobmemory.h):
// a heap that grows a little at a time is stopped by its budget before the
// kernel refuses it anything.
constexpr std::size_t stopBelowLimitDivisor = 8;
constexpr unsigned jitReservationBytes = 64u << 20;
// Under a cap such as `ulimit -v` the engine aborts the process at start-up
// when its reservations do not fit; it is then not started at all.
bool addressSpaceSuffices()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    const std::size_t mapped = ProcessStats::memory().mapped;
    return mapped > 0 && limit.rlim_cur > mapped && limit.rlim_cur - mapped >= JsEngine::addressSpaceNeeded;
}

// Process-wide options, set once before the engine first starts: polling
// traps let the time limit stop code of the optimising compilers too (the
// default signal-based traps missed some), and a small JIT reservation keeps
// the engine's address space within reach of a capped process. Without the
// gigacage, typed arrays and wasm memories come from ordinary memory, which
// the check's memory bound covers (store/jobmemory.h); inside the cage's
// reserved regions they would grow past it unseen. The engine says on
// standard error that the cage is off; the worker keeps that to itself.
void configureEngine()
{
    ::setenv("GIGACAGE_ENABLED", "0", 1);
    jsc_options_set_boolean("usePollingTraps", TRUE);
    jsc_options_set_uint("jitMemoryReservationSize", jitReservationBytes);
}

// Runs `start` with standard error pointed at /dev/null.
template <typename Start>
auto quietly(Start start)
{
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    auto result = start();
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    return result;
}

struct Engine {
    JSContextGroupRef group = nullptr;
    JsBudget *active = nullptr;

    Engine() = default;
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;
    ~Engine()
    {
        if (group)
            JSContextGroupRelease(group);
    }
};

thread_local Engine engine;

JsLimits currentLimits;

bool charge(JSContextRef context, void *);

void armTimeLimit(JSContextGroupRef group, double seconds)
{
    JSContextGroupSetExecutionTimeLimit(group, std::max(seconds, shortestLimitSeconds), charge, nullptr);
}

bool charge(JSContextRef context, void *)
{
    if (!engine.active || engine.active->spent())
        return true;
    // Declining does not re-arm the engine's timer; setting the limit again does.
    armTimeLimit(JSContextGetGroup(context), engine.active->secondsLeft());
    return false;
}

} // namespace

JsBudget::JsBudget() { start(currentLimits.memoryBytes); }

void JsBudget::start(std::size_t memoryBytes)
{
    m_memoryBytes = memoryBytes;
    m_cpuStart = ProcessStats::threadUserSeconds();
    m_cpuLastLook = m_cpuStart;
    m_nextMemoryLook = m_cpuStart + memoryLookSeconds;
}

bool JsBudget::spent()
{
    if (m_stop != JsStop::none)
        return true;
    const double now = ProcessStats::threadUserSeconds();
    m_cpuLastLook = now;
    if (now - m_cpuStart >= currentLimits.seconds) {
        m_stop = JsStop::time;
        return true;
    }
    // Within a share smaller than the limit, a refusal is the share's stop
    // (the check runs again under the whole limit); under the limit itself
    // the script may catch the engine's error and go on, as always.
    if (m_memoryBytes < currentLimits.memoryBytes && JobMemory::refused()) {
        m_stop = JsStop::memory;
        return true;
    }
    if (now >= m_nextMemoryLook) {
        m_nextMemoryLook = now + memoryLookSeconds;
        if (JobMemory::growth() >= m_memoryBytes - m_memoryBytes / stopBelowLimitDivisor) {
            m_stop = JsStop::memory;
            return true;
        }
    }
    return false;
}

double JsBudget::secondsLeft() const
{
    return std::max(0.0, currentLimits.seconds - (m_cpuLastLook - m_cpuStart));
}

namespace JsEngine {

JSContextGroupRef group()
{
    static const bool usable = [] {
        if (!addressSpaceSuffices())
            return false;
        quietly([] {
            configureEngine();
            return 0;
        });
        return true;
    }();
    if (!usable)
        return nullptr;
    if (!engine.group) {
        engine.group = quietly([] { return JSContextGroupCreate(); });
        if (engine.group)
            armTimeLimit(engine.group, currentLimits.seconds);
    }
    return engine.group;
}

void setActiveBudget(JsBudget *budget)
{
    engine.active = budget;
    if (budget && engine.group)
        armTimeLimit(engine.group, budget->secondsLeft());
}

const JsLimits &limits()
{
    return currentLimits;
}

void setLimits(const JsLimits &limits)
{
    currentLimits = limits;
}

std::string stopText(JsStop stop)
{
    if (stop == JsStop::memory) {
        const std::size_t mib = currentLimits.memoryBytes >> 20;
        const std::string amount = mib % 1024 == 0 ? std::to_string(mib / 1024) + " GiB" : std::to_string(mib) + " MiB";
        return "メモリを使いすぎたので止めました (" + amount + " まで)";
    }
    const int tenths = int(currentLimits.seconds * 10 + 0.5);
    return "時間切れで止めました (" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " 秒まで)";
}

void discardGroup()
{
    if (engine.group)
        JSContextGroupRelease(engine.group);
    engine.group = nullptr;
}

} // namespace JsEngine
