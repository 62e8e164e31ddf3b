#pragma once
// The one way the system's failures are told to the user, in Japanese: a
// failed file operation says which file could not be done what with, where it
// lies, and why, for example "drafts.json を書けません (/home/u/.local/share/Orbel
// Composer/drafts.json): 書き込みが許されていません". The reason comes from the
// system's error number, or from one of the failures of our own below (a file
// we refuse to touch). The system's own texts (strerror's, Qt's, the archive
// library's) are English whatever the user's language, so none is shown: every
// reason the user reads is made here, and a translation would start here.

#include <filesystem>
#include <string>

namespace FileError {

//! What was being done with the file.
enum class Action {
    read,   //!< "を読めません"
    write,  //!< "を書けません" (also replacing it)
    create, //!< "を作れません" (a new file or folder)
    copy,   //!< "をコピーできません" (the path is the copy's)
};

//! Failures of our own, beside the system's error numbers (which are positive).
constexpr int notRegularFile = -1; //!< a FIFO, a socket or a device stands at the path
constexpr int isLink = -2;         //!< a symbolic link stands at the path and is not followed
constexpr int tooLarge = -3;       //!< the file is (or would be) larger than its limit
constexpr int badFormat = -4;      //!< the file is not in the format it should be in, or is damaged

//! The reason alone: "書き込みが許されていません", "ディスクがいっぱいです", ...;
//! an error number without a text of its own gets a general one with its number.
std::string reason(Action action, int error);

//! "<name> を書けません (<path>): <reason>"; `path` is shown as given.
std::string text(Action action, const std::filesystem::path &path, int error);

} // namespace FileError
