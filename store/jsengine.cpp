#include "store/jsengine.h"

#include "store/processstats.h"

#include <jsc/jsc.h>

#include <sys/resource.h>

#include <ctime>

// The time limit lives in JavaScriptCore's private API: the library exports
// it, but Debian ships no header for it, so it is declared here.
extern "C" {
typedef bool (*JSShouldTerminateCallback)(JSContextRef context, void *data);
JS_EXPORT void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limitSeconds,
                                                   JSShouldTerminateCallback callback, void *data);
}

namespace {

// The engine asks the budget after every slice of processor time one entry
// (an evaluation, a call, one promise job) runs. A chain of promise jobs each
// shorter than a slice is never asked about: the worker process's owner stops
// those (store/scriptworker.h).
constexpr double sliceSeconds = 0.005;
// Reading the resident size costs a system call; once per this much processor
// time is plenty.
constexpr double memoryLookSeconds = 0.002;
constexpr unsigned jitReservationBytes = 64u << 20;

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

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
// the engine's address space within reach of a capped process.
void configureEngine()
{
    jsc_options_set_boolean("usePollingTraps", TRUE);
    jsc_options_set_uint("jitMemoryReservationSize", jitReservationBytes);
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

bool charge(JSContextRef context, void *)
{
    if (!engine.active || engine.active->spent())
        return true;
    // Declining does not re-arm the engine's timer; setting the limit again does.
    JSContextGroupSetExecutionTimeLimit(JSContextGetGroup(context), sliceSeconds, charge, nullptr);
    return false;
}

} // namespace

// The resident size is first read at the first look: what the check grew
// before it, in its first milliseconds, is not counted.
JsBudget::JsBudget() : m_cpuStart(threadCpuSeconds()), m_nextMemoryLook(m_cpuStart + memoryLookSeconds) {}

bool JsBudget::spent()
{
    if (m_stop != JsStop::none)
        return true;
    const double now = threadCpuSeconds();
    if (now - m_cpuStart >= currentLimits.seconds) {
        m_stop = JsStop::time;
        return true;
    }
    if (now >= m_nextMemoryLook) {
        m_nextMemoryLook = now + memoryLookSeconds;
        const std::size_t resident = ProcessStats::memory().resident;
        if (m_residentStart == 0)
            m_residentStart = resident;
        if (resident > m_residentStart && resident - m_residentStart >= currentLimits.memoryBytes) {
            m_stop = JsStop::memory;
            return true;
        }
    }
    return false;
}

namespace JsEngine {

JSContextGroupRef group()
{
    static const bool usable = [] {
        if (!addressSpaceSuffices())
            return false;
        configureEngine();
        return true;
    }();
    if (!usable)
        return nullptr;
    if (!engine.group) {
        engine.group = JSContextGroupCreate();
        if (engine.group)
            JSContextGroupSetExecutionTimeLimit(engine.group, sliceSeconds, charge, nullptr);
    }
    return engine.group;
}

void setActiveBudget(JsBudget *budget)
{
    engine.active = budget;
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
