/*
 * Reads the desktop's colour scheme from the portal on the given bus. start subscribes to
 * SettingChanged and sends one asynchronous Read. answered handles the reply, settingChanged
 * handles each later change, and both go through fromSetting and take, which emits schemeChanged
 * only on a real change. A change that arrives before the reply sets changedSinceAsked_, so the
 * older reply is dropped.
 */
#include "views/components/colorschemeportal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QString>

#include <utility>

ColorSchemePortal::ColorSchemePortal(QDBusConnection bus, QObject *parent) : QObject(parent), bus_(std::move(bus)) {}

void ColorSchemePortal::start()
{
    // With no connected bus nothing is subscribed or asked, and the scheme stays light.
    if (!bus_.isConnected())
        return;
    const QString service = QLatin1String(kService), path = QLatin1String(kPath), interface = QLatin1String(kInterface);
    bus_.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                 SLOT(settingChanged(QString, QString, QDBusVariant)));
    // Asked without waiting: a desktop without a portal must not hold up
    // the window's start; the bus answers with an error soon enough.
    QDBusMessage read = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    read << QLatin1String(kNamespace) << QLatin1String(kKey);
    auto *call = new QDBusPendingCallWatcher(bus_.asyncCall(read), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &ColorSchemePortal::answered);
}

ColorScheme ColorSchemePortal::fromSetting(const QVariant &value)
{
    QVariant inner = value;
    // Peels nested D-Bus variants one layer at a time; a variant holding a variant holding uint 1
    // ends as 1, which gives Dark.
    while (inner.canConvert<QDBusVariant>() && inner.metaType() == QMetaType::fromType<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    // Only an integer type counts, so the string "1" gives Light.
    const bool number = inner.metaType() == QMetaType::fromType<uint>() || inner.metaType() == QMetaType::fromType<int>();
    return number && inner.toUInt() == 1 ? ColorScheme::Dark : ColorScheme::Light;
}

void ColorSchemePortal::answered(QDBusPendingCallWatcher *call)
{
    // Deleted later because the watcher is the sender of the signal being handled.
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (reply.isError() || changedSinceAsked_)
        return;
    take(fromSetting(QVariant::fromValue(reply.value())));
}

void ColorSchemePortal::settingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group != QLatin1String(kNamespace) || key != QLatin1String(kKey))
        return;
    changedSinceAsked_ = true;
    take(fromSetting(QVariant::fromValue(value)));
}

void ColorSchemePortal::take(ColorScheme scheme)
{
    if (scheme == scheme_)
        return;
    scheme_ = scheme;
    emit schemeChanged(scheme);
}
