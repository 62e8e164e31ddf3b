#include "store/processstats.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace ProcessStats {

namespace {

// The first `count` numbers of a small /proc file read from `fd`; false when
// it cannot be read.
bool numbersAt(int fd, unsigned long long *values, int count)
{
    char text[160];
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0)
        return false;
    text[got] = '\0';
    const char *at = text;
    for (int i = 0; i < count; ++i) {
        char *end = nullptr;
        values[i] = std::strtoull(at, &end, 10);
        at = end;
    }
    return true;
}

bool numbers(const std::string &path, unsigned long long *values, int count)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool read = numbersAt(fd, values, count);
    ::close(fd);
    return read;
}

// This process's statm, kept open: a sandbox worker reads it several times a
// check. A file of /proc/self stays the process's that opened it, so a
// forked child opens its own.
bool ownStatm(unsigned long long *values, int count)
{
    static std::mutex lock;
    static pid_t owner = 0;
    static int fd = -1;
    std::lock_guard<std::mutex> hold(lock);
    const pid_t self = ::getpid();
    if (owner != self) {
        if (fd >= 0 && owner != 0)
            ::close(fd);
        fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
        owner = self;
    }
    return fd >= 0 && numbersAt(fd, values, count);
}

std::string processFolder(pid_t pid)
{
    return pid == 0 ? std::string("/proc/self") : "/proc/" + std::to_string(pid);
}

} // namespace

Memory memory(pid_t pid)
{
    // statm: size, resident, shared, text, lib (always 0), data and stack, in pages.
    unsigned long long pages[6] = {};
    if (pid == 0 ? !ownStatm(pages, 6) : !numbers(processFolder(pid) + "/statm", pages, 6))
        return {};
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    return {std::size_t(pages[0]) * page, std::size_t(pages[1]) * page, std::size_t(pages[5]) * page};
}

double mainThreadUserSeconds(pid_t pid)
{
    // stat: "pid (name) state" and then numbers, the user time the 11th of
    // them, in clock ticks; the name may hold blanks and parentheses.
    const std::string path = processFolder(pid) + "/task/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[512];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0)
        return 0;
    text[got] = '\0';
    const char *at = std::strrchr(text, ')');
    if (!at)
        return 0;
    at += 2; // past ") " to the state
    for (int field = 0; field < 11 && *at; ++field) {
        at = std::strchr(at, ' ');
        if (!at)
            return 0;
        ++at;
    }
    return double(std::strtoull(at, nullptr, 10)) / double(::sysconf(_SC_CLK_TCK));
}

double threadUserSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6;
}

} // namespace ProcessStats
