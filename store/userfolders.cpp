#include "store/userfolders.h"

#include "store/xdgdirs.h"

#include <QDir>

namespace UserFolders {
namespace {

QString madeFolder(const QString &path)
{
    QDir().mkpath(path); // a failure shows later, when the folder is used
    return path;
}

} // namespace

QString composer() { return madeFolder(XdgDirs::dataHome() + QStringLiteral("/Orbel Composer")); }

QString orbelsExtensions() { return madeFolder(XdgDirs::dataHome() + QStringLiteral("/Orbels/Extensions")); }

QString siteRepository()
{
    static const QString repo = XdgDirs::home() + QStringLiteral("/work/hodomi");
    return repo;
}

} // namespace UserFolders
