#pragma once
// The few file-system steps deliveries share: removing whatever sits at a
// path (a link is removed, never followed) and copying a built folder.

#include <QString>

#include <string>

namespace FolderOps {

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
