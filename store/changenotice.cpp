#include "store/changenotice.h"

#include "store/reversedns.h"

#include <QDBusConnection>
#include <QDBusMessage>

QString DBusChangeNotice::path()
{
    return QLatin1Char('/') + QString::fromLatin1(ReverseDns::prefix.data(), ReverseDns::prefix.size())
                                  .replace(QLatin1Char('.'), QLatin1Char('/'));
}

QString DBusChangeNotice::interface()
{
    return QString::fromLatin1(ReverseDns::prefix.data(), ReverseDns::prefix.size())
           + QStringLiteral(".orbels");
}

QString DBusChangeNotice::member()
{
    return QStringLiteral("changed");
}

bool DBusChangeNotice::post()
{
    // Without a session bus there is nobody to tell; that is not an error of the delivery.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    return bus.send(QDBusMessage::createSignal(path(), interface(), member()));
}
