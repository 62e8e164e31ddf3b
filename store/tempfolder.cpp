/*
 * Makes a private, freshly created folder under the system temporary folder and records a
 * user-readable reason when it cannot. The destructor removes the folder tree unless release()
 * handed it on. Move construction takes the path, so only one object removes the folder.
 */
#include "store/tempfolder.h"

#include "support/fileerror.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <sys/stat.h>

#include <cerrno>

TempFolder::TempFolder(const QString &prefix)
{
    const QString path = QDir::tempPath() + QLatin1Char('/') + prefix
                         + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // mkdir refuses a name that exists, so nobody can have prepared it.
    const QByteArray local = QFile::encodeName(path);
    // The errno value is read as an argument straight after mkdir fails.
    if (::mkdir(local.constData(), 0700) == 0)
        path_ = path;
    else
        failure_ = QString::fromStdString(FileError::text(FileError::Action::create, local.toStdString(), errno));
}

TempFolder TempFolder::adopt(const QString &path)
{
    TempFolder folder;
    folder.path_ = path;
    return folder;
}

TempFolder::~TempFolder()
{
    if (!path_.isEmpty())
        QDir(path_).removeRecursively();
}

// release() empties other's path, so its destructor removes nothing.
TempFolder::TempFolder(TempFolder &&other) noexcept : path_(other.release()) {}

QString TempFolder::release()
{
    QString path = path_;
    path_.clear();
    return path;
}
