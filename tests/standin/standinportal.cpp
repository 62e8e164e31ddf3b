/*
 * Serves the portal Settings interface on the given connection: publish registers this object's
 * slots at the portal path and then takes the service name, and the destructor gives both back
 * only when publish succeeded. Read and ReadOne both pass through isScheme, and setScheme goes
 * through announce, so the stored scheme and the SettingChanged signal change together.
 */
#include "standinportal.h"

#include <QDBusMessage>

#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

} // namespace

StandInPortal::StandInPortal(QDBusConnection bus, uint scheme, QObject *parent)
    : QObject(parent), bus_(std::move(bus)), scheme_(scheme)
{
}

StandInPortal::~StandInPortal()
{
    if (!published_)
        return;
    bus_.unregisterService(kService);
    bus_.unregisterObject(kPath);
}

bool StandInPortal::publish()
{
    published_ = bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots) && bus_.registerService(kService);
    return published_;
}

void StandInPortal::setScheme(uint scheme) { announce(kGroup, kKey, scheme); }

void StandInPortal::announce(const QString &group, const QString &key, uint value)
{
    // Any other group and key is only signalled; what Read returns stays as it was.
    if (group == kGroup && key == kKey)
        scheme_ = value;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    signal << group << key << QVariant::fromValue(QDBusVariant(value));
    bus_.send(signal);
}

bool StandInPortal::isScheme(const QString &group, const QString &key)
{
    if (group == kGroup && key == kKey) {
        ++reads_;
        return true;
    }
    // With an error reply sent, QtDBus discards the slot's return value, so the empty variants
    // returned below never reach the caller.
    sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("Requested setting not found"));
    return false;
}

QDBusVariant StandInPortal::Read(const QString &group, const QString &key)
{
    // Read wraps twice, ReadOne once: with scheme 1, Read answers a variant holding a variant
    // holding 1.
    return isScheme(group, key) ? QDBusVariant(QVariant::fromValue(QDBusVariant(scheme_))) : QDBusVariant();
}

QDBusVariant StandInPortal::ReadOne(const QString &group, const QString &key)
{
    return isScheme(group, key) ? QDBusVariant(scheme_) : QDBusVariant();
}
