#include "shortcuts/shortcutshost.h"

#include "shortcuts/buserrors.h"
#include "store/composer.h"
#include "store/scriptsandbox.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace Shortcuts {

ShortcutsHost::ShortcutsHost(ShortcutsService::Store store, QDBusConnection bus, Composer::Later later,
                             QObject *parent)
    : QObject(parent), bus_(bus), service_(std::move(store), bus), later_(std::move(later))
{
    if (!later_) {
        later_ = [this](std::chrono::milliseconds delay, std::function<void()> step) {
            QTimer::singleShot(delay, this, std::move(step));
        };
    }
    // The bus says so with a signal that only this connection sees.
    bus_.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
                 QStringLiteral("Disconnected"), this, SIGNAL(busLost()));
    connect(&service_, &ShortcutsService::called, this, [this] {
        if (quiet_)
            countQuiet();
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
        serve();
        return Claim::Owned;
    }
    bus_.unregisterObject(ShortcutsService::objectPath());
    return reply.isValid() ? Claim::Taken : Claim::NoBus;
}

ShortcutsHost::Owner ShortcutsHost::raiseOwner()
{
    // In line before asking, so that a leaving owner hands the name straight
    // on: no start by D-Bus activation can come in between.
    using Interface = QDBusConnectionInterface;
    const QDBusReply<Interface::RegisterServiceReply> inLine =
        service_.registerObject() ? bus_.interface()->registerService(ShortcutsService::serviceName(),
                                                                      Interface::QueueService,
                                                                      Interface::DontAllowReplacement)
                                  : QDBusReply<Interface::RegisterServiceReply>();
    if (inLine.isValid() && inLine.value() == Interface::ServiceRegistered)
        return Owner::Leaving; // it has gone already, and the name is this process's
    const bool queued = inLine.isValid() && inLine.value() == Interface::ServiceQueued;
    QDBusMessage call = QDBusMessage::createMethodCall(ShortcutsService::serviceName(), ShortcutsService::objectPath(),
                                                       QStringLiteral("org.freedesktop.Application"),
                                                       QStringLiteral("Activate"));
    call << QVariantMap();
    const QDBusMessage answer = bus_.call(call);
    Owner owner = Owner::Silent;
    if (answer.type() == QDBusMessage::ReplyMessage)
        owner = Owner::Raised;
    else if (answer.errorName() == BusErrors::noDisplayName() && queued)
        owner = Owner::Leaving;
    if (owner != Owner::Leaving) {
        bus_.interface()->unregisterService(ShortcutsService::serviceName());
        bus_.unregisterObject(ShortcutsService::objectPath());
    }
    return owner;
}

bool ShortcutsHost::ownsName() const
{
    const QDBusReply<QString> owner = bus_.interface()->serviceOwner(ShortcutsService::serviceName());
    return owner.isValid() && owner.value() == bus_.baseService();
}

bool ShortcutsHost::takeName(std::chrono::milliseconds wait)
{
    QDeadlineTimer deadline(wait);
    QEventLoop loop;
    QTimer look;
    connect(&look, &QTimer::timeout, &loop, [&] {
        if (ownsName() || deadline.hasExpired())
            loop.quit();
    });
    look.start(50);
    if (!ownsName())
        loop.exec();
    if (ownsName()) {
        serve();
        return true;
    }
    bus_.interface()->unregisterService(ShortcutsService::serviceName());
    bus_.unregisterObject(ShortcutsService::objectPath());
    return false;
}

void ShortcutsHost::serve()
{
    owned_ = true;
    // The sandbox's worker is forked now, from this thread while the action
    // lanes are idle, rather than by the first check on a lane beside others
    // that allocate: a fork copies the allocator's locks as they stand.
    ScriptSandbox::warm();
}

void ShortcutsHost::quitWhenQuiet(std::chrono::milliseconds quiet)
{
    quiet_ = quiet;
    countQuiet();
}

void ShortcutsHost::countQuiet()
{
    const std::uint64_t spell = ++quietSpell_;
    later_(*quiet_, [this, spell] { quietSpellEnded(spell); });
}

void ShortcutsHost::quietSpellEnded(std::uint64_t spell)
{
    if (!quiet_ || spell != quietSpell_)
        return;
    // Work still in hand ends first: a reply, an import waiting to land.
    if (service_.callsInFlight() > 0 || service_.importsWaiting() > 0) {
        countQuiet();
        return;
    }
    quiet_.reset();
    emit quietEnded();
}

void ShortcutsHost::stayOpen()
{
    quiet_.reset();
}

} // namespace Shortcuts
