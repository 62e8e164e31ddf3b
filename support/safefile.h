#pragma once
// File access for files that come from outside: reading only regular files of
// a sane size (a FIFO or a device never blocks or floods a reader), resolving
// a name inside a folder so that no absolute path, ".." step or symbolic link
// leads out of it, and replacing a file atomically so that a failed write never
// leaves it half written.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace SafeFile {

//! Largest file the readers take (far above any configuration or script).
constexpr std::uintmax_t kMaxBytes = 64u * 1024 * 1024;

//! The bytes of a regular file (links followed), or nothing when it is missing,
//! unreadable, not a regular file or larger than the limit.
std::optional<std::string> read(const std::filesystem::path &file, std::uintmax_t limit = kMaxBytes);

//! Where `name` leads inside `folder` once every link is resolved, or nothing
//! when the name is empty or absolute, holds a ".." step, names nothing that
//! exists, or ends up outside the folder.
std::optional<std::filesystem::path> inside(const std::filesystem::path &folder, const std::string &name);

//! The bytes of the regular file `name` inside `folder` (by `inside`), or nothing.
std::optional<std::string> readInside(const std::filesystem::path &folder, const std::string &name);

//! Replaces `file` with `bytes` through a temporary file in the same folder
//! that is renamed over it. A link at `file` is replaced, never followed. An
//! existing file keeps its permission bits. Returns the error's description on
//! failure (the old file then stays as it was), nothing on success.
std::optional<std::string> writeAtomically(const std::filesystem::path &file, const std::string &bytes);

} // namespace SafeFile
