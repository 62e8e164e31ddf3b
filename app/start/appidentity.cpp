/*
 * Gives Qt the application's name, the version fixed at build time by ORBEL_VERSION, and the
 * desktop entry id.
 */
#include "app/start/appidentity.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace AppIdentity {

QString version()
{
    return QStringLiteral(ORBEL_VERSION);
}

void declare()
{
    QCoreApplication::setApplicationName(QStringLiteral("Orbel Composer"));
    QCoreApplication::setApplicationVersion(version());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopId));
}

} // namespace AppIdentity
