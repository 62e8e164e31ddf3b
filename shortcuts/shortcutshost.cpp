#include "shortcuts/shortcutshost.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace Shortcuts {

ShortcutsHost::ShortcutsHost(ShortcutsService::Store store, QDBusConnection bus, QObject *parent)
    : QObject(parent), bus_(bus), service_(std::move(store), bus)
{
    quiet_.setSingleShot(true);
    connect(&quiet_, &QTimer::timeout, this, &ShortcutsHost::quietEnded);
    // The bus says so with a signal that only this connection sees.
    bus_.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
                 QStringLiteral("Disconnected"), this, SIGNAL(busLost()));
    connect(&service_, &ShortcutsService::called, this, [this] {
        if (quiet_.isActive())
            quiet_.start();
    });
}

ShortcutsHost::~ShortcutsHost()
{
    if (!owned_)
        return;
    bus_.interface()->unregisterService(ShortcutsService::serviceName());
    bus_.unregisterObject(ShortcutsService::objectPath());
}

ShortcutsHost::Claim ShortcutsHost::claim()
{
    if (!bus_.isConnected() || !bus_.interface())
        return Claim::NoBus;
    // The object comes first, so that no call can reach the name before it.
    if (!service_.registerObject())
        return Claim::NoBus;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus_.interface()->registerService(
        ShortcutsService::serviceName(), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        owned_ = true;
        return Claim::Owned;
    }
    bus_.unregisterObject(ShortcutsService::objectPath());
    return reply.isValid() ? Claim::Taken : Claim::NoBus;
}

bool ShortcutsHost::raiseOwner()
{
    QDBusMessage call = QDBusMessage::createMethodCall(ShortcutsService::serviceName(), ShortcutsService::objectPath(),
                                                       QStringLiteral("org.freedesktop.Application"),
                                                       QStringLiteral("Activate"));
    call << QVariantMap();
    return bus_.call(call).type() == QDBusMessage::ReplyMessage;
}

void ShortcutsHost::quitWhenQuiet(std::chrono::milliseconds quiet)
{
    quiet_.start(quiet);
}

void ShortcutsHost::stayOpen()
{
    quiet_.stop();
}

} // namespace Shortcuts
