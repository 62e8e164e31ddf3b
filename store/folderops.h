#pragma once
// The few file-system steps deliveries share: making a folder, removing
// whatever sits at a path (a link is removed, never followed), copying a
// built folder and writing its files. A failure comes back as the user reads
// it (FileError::text): what could not be done with which path, and why.

#include <QString>

#include <string>

namespace FolderOps {

//! Makes the folder `path` with missing parents; one that exists is no error.
bool makeFolder(const QString &path, QString *error);

//! Removes the file, link or folder at `path`; nothing there is no error.
//! False when something is left.
bool removeItem(const QString &path);

//! Copies the folder `from` to the new folder `to` (made with missing
//! parents): files and folders only, links are skipped. On failure returns
//! false with the reason in `error`.
bool copyFolder(const QString &from, const QString &to, QString *error);

//! Writes `bytes` to `path` through the one atomic write (SafeFile::writeAtomically).
bool writeFile(const QString &path, const std::string &bytes, QString *error);

} // namespace FolderOps
