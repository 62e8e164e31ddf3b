#pragma once
// The one way a failed file operation is told to the user: a Japanese text
// that says which file could not be done what with, where it lies, and why,
// for example "drafts.json を書けません (/home/u/.local/share/Orbel Composer/drafts.json):
// 書き込みが許されていません". The reason comes from the system's error number,
// or from one of the failures of our own below (a file we refuse to touch).

#include <filesystem>
#include <string>

namespace FileError {

//! What was being done with the file.
enum class Action {
    read,   //!< "を読めません"
    write,  //!< "を書けません" (also replacing it)
    create, //!< "を作れません" (a new file or folder)
};

//! Failures of our own, beside the system's error numbers (which are positive).
constexpr int notRegularFile = -1; //!< a FIFO, a socket or a device stands at the path
constexpr int isLink = -2;         //!< a symbolic link stands at the path and is not followed
constexpr int tooLarge = -3;       //!< the file is (or would be) larger than its limit

//! The reason alone: "書き込みが許されていません", "ディスクがいっぱいです", ...
std::string reason(Action action, int error);

//! "<name> を書けません (<path>): <reason>"; `path` is shown as given.
std::string text(Action action, const std::filesystem::path &path, int error);

} // namespace FileError
