#pragma once
// File access for files that come from outside: reading only regular files of
// a sane size (a FIFO or a device never blocks or floods a reader), opening a
// name inside a folder beneath that folder (no absolute path, ".." step or
// symbolic link leads out of it, however the folder changes meanwhile), and
// the one way every file is replaced: atomically, so that a failed or
// interrupted write never leaves it half written.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SafeFile {

//! Largest file the readers take (far above any configuration or script).
constexpr std::uintmax_t kMaxBytes = 64u * 1024 * 1024;

//! The bytes of a regular file (links followed), or nothing when it is missing,
//! unreadable, not a regular file or larger than the limit.
std::optional<std::string> read(const std::filesystem::path &file, std::uintmax_t limit = kMaxBytes);

//! A regular file read in pieces (links followed), for a reader that streams
//! a large file instead of holding it whole; the checks of read() apply.
class Reader {
public:
    //! Nothing when the file is missing, unreadable, not a regular file or
    //! larger than the limit; `error` then tells which (an error number or
    //! one of FileError's own).
    static std::optional<Reader> open(const std::filesystem::path &file, std::uintmax_t limit = kMaxBytes,
                                      int *error = nullptr);
    ~Reader();
    Reader(Reader &&other) noexcept;
    Reader &operator=(Reader &&other) noexcept;
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    //! The file's size when it was opened.
    std::uintmax_t size() const { return m_size; }
    //! The next bytes into `buffer`, at most `capacity`: their count, 0 at the
    //! end, or -1 when reading failed or the file grew past the limit.
    std::ptrdiff_t read(char *buffer, std::size_t capacity);
    //! Why the last read() gave -1: an error number or FileError::tooLarge.
    int error() const { return m_error; }
    //! The whole file again from its start, as read() gives it.
    std::optional<std::string> all() const;

private:
    Reader(int fd, std::uintmax_t size, std::uintmax_t limit) : m_fd(fd), m_size(size), m_limit(limit) {}
    int m_fd = -1;
    std::uintmax_t m_size = 0;
    std::uintmax_t m_limit = 0;
    std::uintmax_t m_read = 0;
    int m_error = 0;
};

//! A folder opened once: every name is then looked up beneath this very
//! folder, whatever happens to its path or its sub-folders afterwards.
class Folder {
public:
    //! The folder at `path` (a link to a folder is followed), or nothing.
    static std::optional<Folder> open(const std::filesystem::path &path);
    ~Folder();
    Folder(Folder &&other) noexcept;
    Folder &operator=(Folder &&other) noexcept;
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    //! The bytes of the regular file `name` beneath the folder, or nothing when
    //! the name is empty or absolute, holds a ".." step, or its resolution
    //! (links included) would leave the folder; the limit as for read().
    std::optional<std::string> read(const std::string &name, std::uintmax_t limit = kMaxBytes) const;

    //! Replaces the file `name` (directly in the folder) with `bytes`, as
    //! replace() does. A name that is a link, or a file that nobody may write
    //! (no write permission bit), is refused. Returns the failure's text
    //! (FileError::text, with the folder's path as it was opened) on failure
    //! (the old file then stays as it was), nothing on success.
    std::optional<std::string> replace(const std::string &name, const std::string &bytes) const;

private:
    Folder(int fd, std::filesystem::path path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd = -1;
    std::filesystem::path m_path; // for the texts of failures only: names are looked up beneath m_fd
};

//! readInside(folder, name): Folder::open(folder) and its read(name).
std::optional<std::string> readInside(const std::filesystem::path &folder, const std::string &name);

//! How a replacement treats a symbolic link at the file's path.
enum class Link {
    follow,  //!< the file the link names is replaced; the link stays a link
    replace, //!< the link itself gives way to the new file; what it named is untouched
    refuse,  //!< nothing is replaced
};

//! Replaces `file` with `bytes` as writeAtomically() does, a link at `file`
//! treated as `link` says. The failure is an error number or one of
//! FileError's own (FileError::text tells it); nothing on success.
std::optional<int> replaceFile(const std::filesystem::path &file, const std::string &bytes, Link link);
//! The bytes of a file, in order: a large file made of many texts is written
//! without being put together first.
using Pieces = std::vector<std::string_view>;
//! replaceFile() of the pieces' bytes, one after the other.
std::optional<int> replaceFile(const std::filesystem::path &file, const Pieces &pieces, Link link);

//! Writes `bytes` to `file`, which must not exist yet (a link there counts as
//! existing and is not followed); synced. The failure as replaceFile() gives
//! it (EEXIST when something is there); a partial file is removed.
std::optional<int> writeNewFile(const std::filesystem::path &file, const std::string &bytes);

//! Copies the regular file `from` (links followed, any size) to the new file
//! `to` as writeNewFile() writes it. A FIFO or a device is not read
//! (FileError::notRegularFile), a folder neither (EISDIR).
std::optional<int> copyToNewFile(const std::filesystem::path &from, const std::filesystem::path &to);

//! Whether two regular files (links followed) hold the same bytes; false when
//! either cannot be read. Files of different sizes are not read at all.
bool sameBytes(const std::filesystem::path &a, const std::filesystem::path &b);

//! Replaces `file` with `bytes`: the bytes go to a hidden temporary file beside
//! it that is renamed over it once written and synced. A link at `file` stays
//! a link and its target is replaced. The file keeps its permission bits and
//! its owner (when the owner cannot be kept, nothing is replaced); a new file
//! gets the bits an ordinary create would give it. A temporary file left by an
//! interrupted earlier write is removed. Returns the failure's text
//! (FileError::text) on failure (the old file then stays as it was), nothing
//! on success.
std::optional<std::string> writeAtomically(const std::filesystem::path &file, const std::string &bytes);

} // namespace SafeFile
