/*
 * Wraps file-system steps in QString paths: each path is turned into the local file-name bytes and
 * handed to std::filesystem or SafeFile, and a failure number becomes the user's text through
 * FileError.
 */
#include "store/folderops.h"

#include "support/fileerror.h"
#include "support/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace FolderOps {
namespace {

// QFile::encodeName gives the bytes the system uses for the name, so non-ASCII paths reach
// std::filesystem unchanged.
std::filesystem::path local(const QString &path) { return QFile::encodeName(path).toStdString(); }

// Always returns false, so callers can return its result directly; the text is written only when
// `error` is not null.
bool fail(QString *error, FileError::Action action, const QString &path, int number)
{
    if (error)
        *error = QString::fromStdString(FileError::text(action, local(path), number));
    return false;
}

} // namespace

bool makeFolder(const QString &path, QString *error)
{
    std::error_code failed;
    std::filesystem::create_directories(local(path), failed);
    return !failed || fail(error, FileError::Action::create, path, failed.value());
}

bool removeItem(const QString &path)
{
    const QFileInfo info(path);
    // The link test comes first, so a link to a folder is removed itself and its target's contents
    // stay. A path with nothing there falls through to true.
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QFile::remove(path);
    if (info.isDir())
        return QDir(path).removeRecursively();
    return true;
}

bool copyFolder(const QString &from, const QString &to, QString *error)
{
    if (!makeFolder(to, error))
        return false;
    // Hidden and system entries are included so dot-files are copied; NoDotAndDotDot keeps the
    // walk from entering the folder itself or its parent.
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // Links are skipped before isDir() is asked, since that test follows a link to its target.
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            if (!copyFolder(entry.filePath(), target, error))
                return false;
            continue;
        }
        // The copy stops at the first failing file, leaving what was copied so far in `to`.
        if (const auto failed = SafeFile::copyToNewFile(local(entry.filePath()), local(target)))
            return fail(error, FileError::Action::copy, target, *failed);
    }
    return true;
}

bool writeFile(const QString &path, const std::string &bytes, QString *error)
{
    const auto failure = SafeFile::writeAtomically(local(path), bytes);
    if (failure && error)
        *error = QString::fromStdString(*failure);
    return !failure;
}

} // namespace FolderOps
