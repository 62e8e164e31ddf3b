/*
 * Rewrites the display text of the size, type and date columns of a QFileSystemModel source in
 * Japanese form, using one fixed Japanese locale.
 */
#include "app/start/filecolumns.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

// The file system model's columns.
enum Column { name, size, type, modified };

} // namespace

QVariant FileColumns::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    // The name column, every role but display text, and a source that is not a QFileSystemModel
    // all pass through untouched.
    if (role != Qt::DisplayRole || !files || index.column() == name)
        return QIdentityProxyModel::data(index, role);
    // The file system model's queries take its own index, not this proxy's.
    const QModelIndex file = mapToSource(index);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    switch (index.column()) {
    case size:
        // Folders get an empty size cell.
        return files->isDir(file) ? QString() : japanese.formattedDataSize(files->size(file));
    case type: {
        if (files->isDir(file))
            return QStringLiteral("フォルダー");
        const QString suffix = files->fileInfo(file).suffix();
        // A "txt" suffix gives "txt ファイル"; no suffix gives "ファイル".
        return suffix.isEmpty() ? QStringLiteral("ファイル") : suffix + QStringLiteral(" ファイル");
    }
    case modified:
        return japanese.toString(files->lastModified(file), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
