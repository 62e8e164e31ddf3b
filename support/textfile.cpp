#include "support/textfile.h"

#include <array>
#include <fstream>
#include <system_error>

namespace TextFile {

std::optional<std::string> read(const std::filesystem::path &path)
{
    std::error_code error;
    // A folder opens as a stream on Linux and only fails on reading; say so at once.
    if (std::filesystem::is_directory(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes;
    std::array<char, 65536> chunk;
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0)
        bytes.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    if (file.bad())
        return std::nullopt;
    return bytes;
}

} // namespace TextFile
