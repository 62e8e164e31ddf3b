/*
 * Works out the home, data and config base folders from the environment on each call. Relative or
 * empty values are dropped in favour of defaults under home, and home itself falls back to the
 * path Qt reports.
 */
#include "store/xdgdirs.h"

#include <QDir>

namespace XdgDirs {
namespace {

QString absoluteFromEnvironment(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

} // namespace

QString home()
{
    const QString value = absoluteFromEnvironment("HOME");
    return value.isEmpty() ? QDir::homePath() : value;
}

QString dataHome()
{
    const QString value = absoluteFromEnvironment("XDG_DATA_HOME");
    return value.isEmpty() ? home() + QStringLiteral("/.local/share") : value;
}

QString configHome()
{
    const QString value = absoluteFromEnvironment("XDG_CONFIG_HOME");
    return value.isEmpty() ? home() + QStringLiteral("/.config") : value;
}

} // namespace XdgDirs
