#include "store/jobmemory.h"

#include "store/processstats.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>

namespace JobMemory {

namespace {

// The kernel's bound stands a sixteenth below the limit (960 MiB of 1 GiB):
// memory the allocators give back while the check runs raises the room above
// the bound, and that slack keeps one allocation of the whole limit refused
// all the same.
constexpr std::size_t boundBelowLimitDivisor = 16;

std::atomic<bool> active{false};
std::atomic<bool> refusal{false};
std::atomic<std::uint32_t> *sharedRefusal = nullptr;
std::size_t dataAtStart = 0;
std::size_t residentAtStart = 0;
// The limit the worker started with; a bound never goes past its hard part.
const rlimit started = [] {
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    ::getrlimit(RLIMIT_DATA, &limit);
    return limit;
}();

// The data size from /proc/self/statm (its sixth number, in pages) with
// nothing but system calls, for the crash report.
std::size_t dataNowSignalSafe()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[160];
    const ssize_t got = ::read(fd, text, sizeof text);
    ::close(fd);
    std::size_t field = 0, value = 0;
    for (ssize_t i = 0; i < got && field < 6; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            if (field == 5)
                value = value * 10 + std::size_t(text[i] - '0');
        } else if (i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9') {
            ++field;
        }
    }
    return value * std::size_t(::sysconf(_SC_PAGESIZE));
}

} // namespace

Bound::Bound(std::size_t limitBytes)
{
    const ProcessStats::Memory now = ProcessStats::memory();
    dataAtStart = now.data;
    residentAtStart = now.resident;
    rlimit bounded = started;
    const rlim_t wanted = rlim_t(now.data + limitBytes - limitBytes / boundBelowLimitDivisor);
    bounded.rlim_cur = started.rlim_max == RLIM_INFINITY || wanted < started.rlim_max ? wanted : started.rlim_max;
    refusal.store(false);
    if (sharedRefusal)
        sharedRefusal->store(0);
    if (now.data > 0 && ::setrlimit(RLIMIT_DATA, &bounded) == 0)
        active.store(true);
}

// The kernel's bound stays until the next check sets its own.
Bound::~Bound() { active.store(false); }

Growth Bound::growth() const
{
    const ProcessStats::Memory now = ProcessStats::memory();
    return {now.data > dataAtStart ? now.data - dataAtStart : 0,
            now.resident > residentAtStart ? now.resident - residentAtStart : 0};
}

std::size_t growth()
{
    if (!active.load())
        return 0;
    const std::size_t data = ProcessStats::memory().data;
    return data > dataAtStart ? data - dataAtStart : 0;
}

bool grownBy(std::size_t bytes)
{
    if (!active.load())
        return false;
    const std::size_t data = dataNowSignalSafe();
    return data > 0 && data >= dataAtStart + bytes;
}

void noteRefusal()
{
    if (!active.load(std::memory_order_relaxed))
        return;
    refusal.store(true, std::memory_order_relaxed);
    if (sharedRefusal)
        sharedRefusal->store(1, std::memory_order_relaxed);
}

void noteRefusalsIn(std::atomic<std::uint32_t> *flag) { sharedRefusal = flag; }

bool refused() { return refusal.load(std::memory_order_relaxed); }

} // namespace JobMemory
