#include "store/folderops.h"

#include "support/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FolderOps {

bool removeItem(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QFile::remove(path);
    if (info.isDir())
        return QDir(path).removeRecursively();
    return true;
}

bool copyFolder(const QString &from, const QString &to, QString *error)
{
    if (!QDir().mkpath(to)) {
        if (error)
            *error = QStringLiteral("フォルダを作れません: ") + to;
        return false;
    }
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            if (!copyFolder(entry.filePath(), target, error))
                return false;
            continue;
        }
        QFile source(entry.filePath());
        if (!source.copy(target)) {
            if (error)
                *error = source.errorString();
            return false;
        }
    }
    return true;
}

bool writeFile(const QString &path, const std::string &bytes, QString *error)
{
    const auto failure = SafeFile::writeAtomically(QFile::encodeName(path).toStdString(), bytes);
    if (failure && error)
        *error = QString::fromStdString(*failure);
    return !failure;
}

} // namespace FolderOps
