#include "store/processstats.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace ProcessStats {

namespace {

// The first numbers of a small /proc file; false when it cannot be read.
bool numbers(const std::string &path, unsigned long long &first, unsigned long long &second)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[128];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0)
        return false;
    text[got] = '\0';
    char *end = nullptr;
    first = std::strtoull(text, &end, 10);
    second = std::strtoull(end, nullptr, 10);
    return true;
}

std::string processFolder(pid_t pid)
{
    return pid == 0 ? std::string("/proc/self") : "/proc/" + std::to_string(pid);
}

} // namespace

Memory memory(pid_t pid)
{
    unsigned long long mapped = 0, resident = 0;
    if (!numbers(processFolder(pid) + "/statm", mapped, resident))
        return {};
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    return {std::size_t(mapped) * page, std::size_t(resident) * page};
}

double mainThreadSeconds(pid_t pid)
{
    // schedstat begins with the time on the processor in nanoseconds.
    unsigned long long nanoseconds = 0, waited = 0;
    if (!numbers(processFolder(pid) + "/task/" + std::to_string(pid) + "/schedstat", nanoseconds, waited))
        return 0;
    return double(nanoseconds) / 1e9;
}

} // namespace ProcessStats
