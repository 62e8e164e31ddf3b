#include "support/safefile.h"

#include "support/fileerror.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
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
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};


bool writeAll(int fd, std::string_view bytes)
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

// Writes the pieces in order, as many at a time as one writev takes, so that
// a text of many pieces is never put together in memory first.
bool writeAll(int fd, const Pieces &pieces)
{
    std::vector<iovec> batch;
    std::size_t next = 0;   // the first piece not wholly written
    std::size_t offset = 0; // what of it is
    for (;;) {
        while (next < pieces.size() && offset == pieces[next].size()) {
            ++next;
            offset = 0;
        }
        if (next == pieces.size())
            return true;
        batch.clear();
        for (std::size_t i = next; i < pieces.size() && batch.size() < IOV_MAX; ++i) {
            const std::size_t from = i == next ? offset : 0;
            if (pieces[i].size() > from)
                batch.push_back({const_cast<char *>(pieces[i].data() + from), pieces[i].size() - from});
        }
        const ssize_t n = ::writev(fd, batch.data(), static_cast<int>(batch.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (std::size_t left = static_cast<std::size_t>(n); left > 0;) {
            const std::size_t rest = pieces[next].size() - offset;
            if (left < rest) {
                offset += left;
                break;
            }
            left -= rest;
            ++next;
            offset = 0;
        }
    }
}

// The size of an open regular file within the limit, else nothing.
std::optional<std::uintmax_t> regularSize(int fd, std::uintmax_t limit)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return std::nullopt;
    return static_cast<std::uintmax_t>(info.st_size);
}

// Reads an open descriptor from its start to its end: a regular file within the limit only.
std::optional<std::string> readOpen(int fd, std::uintmax_t limit)
{
    const auto size = regularSize(fd, limit);
    if (!size)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<size_t>(*size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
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

bool nameStaysInside(const std::string &name)
{
    const fs::path relative(name);
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return false;
    for (const fs::path &step : relative)
        if (step == "..")
            return false;
    return true;
}

// Opens `name` beneath the folder `dirfd`: the kernel resolves every step and
// refuses any that would leave the folder, so no swap of a sub-folder for a
// link can lead a read elsewhere. Without openat2, links are not followed at all.
int openBeneath(int dirfd, const std::string &name, int flags)
{
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (;;) {
        const long fd = ::syscall(SYS_openat2, dirfd, name.c_str(), &how, sizeof how);
        if (fd >= 0)
            return static_cast<int>(fd);
        if (errno == EAGAIN || errno == EINTR)
            continue;
        if (errno != ENOSYS)
            return -1;
        break;
    }
    int current = ::dup(dirfd);
    const fs::path relative(name);
    for (auto step = relative.begin(); step != relative.end() && current >= 0;) {
        const std::string part = step->string();
        const bool last = ++step == relative.end();
        if (part.empty() || part == ".") {
            if (last) { // "a/" or "a/.": the folder itself, opened as asked
                const int same = ::openat(current, ".", flags | O_NOFOLLOW);
                ::close(current);
                return same;
            }
            continue;
        }
        const int next = ::openat(current, part.c_str(), last ? flags | O_NOFOLLOW : O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(current);
        current = next;
    }
    return current;
}

// Temporary files of the atomic write are named ".<name>.orbel-tmp.XXXXXX"
// beside the file: a fixed marker, then six letters or digits as mkstemp
// makes them. Only a name of exactly that form is ever taken for a leftover,
// so the user's own ".<name>.backup" or ".<name>.old-v1" is never touched.
std::string temporaryPrefix(const std::string &name) { return "." + name + ".orbel-tmp."; }
constexpr size_t kSuffixLength = 6;
constexpr char kSuffixLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string randomSuffix()
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string suffix;
    for (size_t i = 0; i < kSuffixLength; ++i)
        suffix += kSuffixLetters[random() % (sizeof kSuffixLetters - 1)];
    return suffix;
}

// Whether `candidate` is a temporary file name of the atomic write of `name`.
bool isTemporaryOf(const std::string &candidate, const std::string &name)
{
    const std::string prefix = temporaryPrefix(name);
    if (candidate.size() != prefix.size() + kSuffixLength || candidate.compare(0, prefix.size(), prefix) != 0)
        return false;
    return candidate.find_first_not_of(kSuffixLetters, prefix.size()) == std::string::npos;
}

// Removes what an interrupted write of `name` left behind. A writer holds a
// lock on its temporary file for as long as it lives, so a file whose lock is
// free belongs to a writer that is gone.
void removeLeftovers(int dirfd, const std::string &name)
{
    const int listing = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (!isTemporaryOf(candidate, name))
            continue;
        Descriptor fd(::openat(dirfd, candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirfd, candidate.c_str(), 0);
    }
    ::closedir(dir);
}

// A locked, written and synced temporary file beside `name`, not yet in place.
struct Temporary {
    int fd = -1;
    std::string name; // empty while it is still unnamed (O_TMPFILE)
};

int createTemporary(int dirfd, const std::string &name, std::string &temporaryName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName = temporaryPrefix(name) + randomSuffix();
        const int fd = ::openat(dirfd, temporaryName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The core of every replacement: `name` directly in the folder `dirfd`. The
// failure is an error number (or one of FileError's own).
std::optional<int> replaceIn(int dirfd, const std::string &name, const Pieces &bytes, Link link)
{
    removeLeftovers(dirfd, name);

    struct stat old {};
    bool exists = ::fstatat(dirfd, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        if (link != Link::replace)
            return FileError::isLink;
        exists = false; // the link gives way like a missing file: a new file of our own, with our bits
    }
    if (exists && S_ISDIR(old.st_mode))
        return EISDIR;
    if (exists && !S_ISREG(old.st_mode))
        return FileError::notRegularFile;
    if (exists && ((old.st_mode & 0222) == 0 || ::faccessat(dirfd, name.c_str(), W_OK, AT_EACCESS) != 0))
        return EACCES; // a file its owner made read-only is left alone
    mode_t mode;
    if (exists) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    // Unnamed until it is complete, so that an interruption while writing
    // leaves nothing; named only for the moment of the rename.
    std::string temporaryName;
    int opened = ::openat(dirfd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    const bool unnamed = opened >= 0;
    if (!unnamed)
        opened = createTemporary(dirfd, name, temporaryName);
    Descriptor fd(opened);
    if (fd.get() < 0)
        return errno;
    ::flock(fd.get(), LOCK_EX);

    int error = 0;
    struct stat made {};
    if (::fstat(fd.get(), &made) != 0)
        error = errno;
    else if (exists && (old.st_uid != made.st_uid || old.st_gid != made.st_gid)
             && ::fchown(fd.get(), old.st_uid, old.st_gid) != 0)
        error = errno; // the file would change hands: leave it as it is
    if (error == 0 && (::fchmod(fd.get(), mode) != 0 || !writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0))
        error = errno;
    if (error == 0 && unnamed) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporaryName = temporaryPrefix(name) + randomSuffix();
            if (::linkat(AT_FDCWD, self.c_str(), dirfd, temporaryName.c_str(), AT_SYMLINK_FOLLOW) == 0)
                break;
            if (errno != EEXIST) {
                error = errno;
                temporaryName.clear();
                break;
            }
        }
    }
    if (error == 0 && ::renameat(dirfd, temporaryName.c_str(), dirfd, name.c_str()) != 0)
        error = errno;
    if (error != 0) {
        if (!temporaryName.empty())
            ::unlinkat(dirfd, temporaryName.c_str(), 0);
        return error;
    }
    ::fsync(dirfd); // the rename itself lasts through a crash
    return std::nullopt;
}

// The text of a replacement's failure, as the callers of writeAtomically know it.
std::optional<std::string> described(const fs::path &file, std::optional<int> error)
{
    if (!error)
        return std::nullopt;
    return FileError::text(FileError::Action::write, file, *error);
}

int openFolder(const fs::path &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); // a folder that may be passed but not listed
}

} // namespace

std::optional<std::string> read(const fs::path &file, std::uintmax_t limit)
{
    // Non-blocking so that opening a FIFO without a writer returns at once.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    return readOpen(fd.get(), limit);
}

std::optional<Reader> Reader::open(const fs::path &file, std::uintmax_t limit, int *error)
{
    const auto failed = [error](int number) -> std::optional<Reader> {
        if (error)
            *error = number;
        return std::nullopt;
    };
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return failed(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return failed(errno);
    if (S_ISDIR(info.st_mode))
        return failed(EISDIR);
    if (!S_ISREG(info.st_mode))
        return failed(FileError::notRegularFile);
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > limit)
        return failed(FileError::tooLarge);
    return Reader(fd.release(), size, limit);
}

Reader::~Reader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Reader::Reader(Reader &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_size(other.m_size), m_limit(other.m_limit), m_read(other.m_read),
      m_error(other.m_error)
{
}

Reader &Reader::operator=(Reader &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
        m_error = other.m_error;
        m_limit = other.m_limit;
        m_read = other.m_read;
    }
    return *this;
}

std::ptrdiff_t Reader::read(char *buffer, std::size_t capacity)
{
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, capacity);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_error = errno;
            return -1;
        }
        m_read += static_cast<std::uintmax_t>(n);
        if (m_read > m_limit) { // grew while being read
            m_error = FileError::tooLarge;
            return -1;
        }
        return n;
    }
}

std::optional<std::string> Reader::all() const { return readOpen(m_fd, m_limit); }

std::optional<Folder> Folder::open(const fs::path &path)
{
    const int fd = openFolder(path.empty() ? fs::path(".") : path);
    if (fd < 0)
        return std::nullopt;
    return Folder(fd, path);
}

Folder::~Folder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Folder::Folder(Folder &&other) noexcept : m_fd(other.m_fd), m_path(std::move(other.m_path)) { other.m_fd = -1; }

Folder &Folder::operator=(Folder &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
        m_path = std::move(other.m_path);
    }
    return *this;
}

std::optional<std::string> Folder::read(const std::string &name, std::uintmax_t limit) const
{
    if (!nameStaysInside(name))
        return std::nullopt;
    Descriptor fd(openBeneath(m_fd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    return readOpen(fd.get(), limit);
}

std::optional<std::string> Folder::replace(const std::string &name, const std::string &bytes) const
{
    if (!nameStaysInside(name) || name.find('/') != std::string::npos)
        return described(m_path / name, EINVAL);
    return described(m_path / name, replaceIn(m_fd, name, Pieces{bytes}, Link::refuse));
}

std::optional<std::string> readInside(const fs::path &folder, const std::string &name)
{
    const auto opened = Folder::open(folder);
    return opened ? opened->read(name) : std::nullopt;
}

std::optional<int> replaceFile(const fs::path &file, const std::string &bytes, Link link)
{
    return replaceFile(file, Pieces{bytes}, link);
}

std::optional<int> replaceFile(const fs::path &file, const Pieces &pieces, Link link)
{
    fs::path target = file;
    std::error_code error;
    // A link is followed to the file it names, which is the one replaced.
    for (int hops = 0; link == Link::follow && fs::is_symlink(fs::symlink_status(target, error)); ++hops) {
        if (hops == 40)
            return ELOOP;
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            return error.value();
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    const fs::path folderPath = target.has_parent_path() ? target.parent_path() : fs::path(".");
    Descriptor folder(openFolder(folderPath));
    if (folder.get() < 0)
        return errno;
    return replaceIn(folder.get(), target.filename().string(), pieces, link);
}

namespace {

// A new file at `file` (nothing may be there, not even a link), for writing.
int createNew(const fs::path &file)
{
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Syncs and closes a new file; on any failure removes it and gives the error.
std::optional<int> finishNew(Descriptor &fd, const fs::path &file, int error)
{
    if (error == 0 && ::fsync(fd.get()) != 0)
        error = errno;
    if (::close(fd.release()) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return std::nullopt;
    ::unlink(file.c_str());
    return error;
}

// Opens a regular file to read it whole, whatever its size.
std::optional<int> openRegular(const fs::path &file, Descriptor &fd, struct stat &info)
{
    fd.reset(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return errno;
    if (::fstat(fd.get(), &info) != 0)
        return errno;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (!S_ISREG(info.st_mode))
        return FileError::notRegularFile;
    return std::nullopt;
}

// The next bytes of `fd` into `buffer`: their count, 0 at the end, -1 on an error.
ssize_t readSome(int fd, char *buffer, size_t capacity)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, capacity);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

} // namespace

std::optional<int> writeNewFile(const fs::path &file, const std::string &bytes)
{
    Descriptor fd(createNew(file));
    if (fd.get() < 0)
        return errno;
    return finishNew(fd, file, writeAll(fd.get(), bytes) ? 0 : errno);
}

std::optional<int> copyToNewFile(const fs::path &from, const fs::path &to)
{
    Descriptor in(-1);
    struct stat info {};
    if (const auto error = openRegular(from, in, info))
        return error;
    Descriptor out(createNew(to));
    if (out.get() < 0)
        return errno;
    std::string buffer(1 << 20, '\0');
    int error = 0;
    for (;;) {
        const ssize_t n = readSome(in.get(), buffer.data(), buffer.size());
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        if (!writeAll(out.get(), std::string_view(buffer.data(), static_cast<size_t>(n)))) {
            error = errno;
            break;
        }
    }
    return finishNew(out, to, error);
}

bool sameBytes(const fs::path &a, const fs::path &b)
{
    Descriptor first(-1), second(-1);
    struct stat firstInfo {}, secondInfo {};
    if (openRegular(a, first, firstInfo) || openRegular(b, second, secondInfo))
        return false;
    if (firstInfo.st_size != secondInfo.st_size)
        return false;
    if (firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino)
        return true;
    constexpr size_t piece = 1 << 16;
    std::string left(piece, '\0'), right(piece, '\0');
    for (;;) {
        const ssize_t n = readSome(first.get(), left.data(), piece);
        if (n < 0)
            return false;
        ssize_t got = 0;
        while (got < n) { // the second file may come in smaller pieces
            const ssize_t m = readSome(second.get(), right.data() + got, static_cast<size_t>(n - got));
            if (m <= 0)
                return false;
            got += m;
        }
        if (n == 0)
            return readSome(second.get(), right.data(), 1) == 0;
        if (std::memcmp(left.data(), right.data(), static_cast<size_t>(n)) != 0)
            return false;
    }
}

std::optional<std::string> writeAtomically(const fs::path &file, const std::string &bytes)
{
    return described(file, replaceFile(file, bytes, Link::follow));
}

} // namespace SafeFile
