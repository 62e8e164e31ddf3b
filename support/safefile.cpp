#include "support/safefile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace SafeFile {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

bool isWithin(const fs::path &folder, const fs::path &candidate)
{
    auto f = folder.begin();
    auto c = candidate.begin();
    for (; f != folder.end(); ++f, ++c) {
        if (f->empty()) // the empty last element of a path ending in "/"
            continue;
        if (c == candidate.end() || *f != *c)
            return false;
    }
    return c != candidate.end(); // the folder itself is not a file inside it
}

std::string describe(const fs::path &file, int error)
{
    return file.filename().string() + ": " + std::strerror(error);
}

bool writeAll(int fd, const std::string &bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::optional<std::string> read(const fs::path &file, std::uintmax_t limit)
{
    // Non-blocking so that opening a FIFO without a writer returns at once.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        if (bytes.size() + static_cast<size_t>(n) > limit) // grew while being read
            return std::nullopt;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

std::optional<fs::path> inside(const fs::path &folder, const std::string &name)
{
    const fs::path relative(name);
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    for (const fs::path &step : relative)
        if (step == "..")
            return std::nullopt;
    std::error_code error;
    const fs::path base = fs::canonical(folder, error);
    if (error)
        return std::nullopt;
    const fs::path resolved = fs::canonical(base / relative, error);
    if (error || !isWithin(base, resolved))
        return std::nullopt;
    return resolved;
}

std::optional<std::string> readInside(const fs::path &folder, const std::string &name)
{
    const auto file = inside(folder, name);
    if (!file)
        return std::nullopt;
    return read(*file);
}

std::optional<std::string> writeAtomically(const fs::path &file, const std::string &bytes)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    Descriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return describe(file, errno);
    const fs::path temporary(pattern);

    // Keep the permission bits of the file being replaced; a new file gets the
    // bits an ordinary create would give it.
    struct stat old {};
    mode_t mode;
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    int error = 0;
    if (::fchmod(fd.get(), mode) != 0 || !writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0)
        error = errno;
    if (::close(fd.release()) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return describe(file, error);
    }
    return std::nullopt;
}

} // namespace SafeFile
