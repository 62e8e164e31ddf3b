#pragma once
// Reading a whole file into memory, for the tools that parse it at once.

#include <filesystem>
#include <optional>
#include <string>

namespace TextFile {

//! The bytes of the file at path, or nothing when it cannot be opened or read
//! to its end (a missing file, a folder, no permission).
std::optional<std::string> read(const std::filesystem::path &path);

} // namespace TextFile
