#include "store/urlopener.h"

#include <QProcess>

bool XdgUrlOpener::open(const QString &url)
{
    // Detached: the handler may live on long after the request, and nobody waits for it.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url});
}
