#include "shortcuts/shortcutsservice.h"

#include "shortcuts/busarguments.h"
#include "shortcuts/checkintents.h"
#include "shortcuts/ruleintents.h"
#include "shortcuts/textintents.h"
#include "store/changenotice.h"
#include "store/composer.h"
#include "store/reversedns.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QGuiApplication>

namespace Shortcuts {

QDBusArgument &operator<<(QDBusArgument &argument, const AppShortcutEntry &entry)
{
    argument.beginStructure();
    argument << entry.phrase << entry.shortTitle << entry.symbol;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, AppShortcutEntry &entry)
{
    argument.beginStructure();
    argument >> entry.phrase >> entry.shortTitle >> entry.symbol;
    argument.endStructure();
    return argument;
}

//! org.freedesktop.Application's Activate: what a second start of the
//! window, or a desktop launcher, calls to bring the running one up.
class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(ShortcutsService *service) : QDBusAbstractAdaptor(service), service_(service) {}

public slots:
    void Activate(const QVariantMap &platformData)
    {
        Q_UNUSED(platformData)
        emit service_->called();
        emit service_->windowWanted();
    }

private:
    ShortcutsService *service_;
};

namespace {

// The largest reply the service sends; far above any item's configuration.
constexpr qsizetype kMaxReplyBytes = 64 * 1024 * 1024;
// How often a waiting import looks whether the dialog has closed.
constexpr int kModalPollMs = 200;

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString ShortcutsService::serviceName() { return fromUtf8(ReverseDns::prefix); }
// The application's one object path, which the change notice also speaks from.
QString ShortcutsService::objectPath() { return DBusChangeNotice::path(); }
QString ShortcutsService::interfaceName() { return serviceName() + QStringLiteral(".Shortcuts"); }
QString ShortcutsService::failedError() { return serviceName() + QStringLiteral(".Error.Failed"); }

ShortcutsService::ShortcutsService(Store store, QDBusConnection bus, QObject *parent)
    : QObject(parent), store_(std::move(store)), bus_(std::move(bus))
{
    qDBusRegisterMetaType<AppShortcutEntry>();
    qDBusRegisterMetaType<AppShortcutList>();
    new ApplicationAdaptor(this);
    modalOpen_ = [] { return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                             && QGuiApplication::modalWindow(); };
    modalPoll_.setParent(this);
    modalPoll_.setObjectName(QStringLiteral("modalPoll")); // for tests that count its looks
    modalPoll_.setInterval(kModalPollMs);
    connect(&modalPoll_, &QTimer::timeout, this, &ShortcutsService::showWaiting);
}

bool ShortcutsService::registerObject()
{
    return bus_.registerObject(objectPath(), this,
                               QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableProperties
                                   | QDBusConnection::ExportAdaptors);
}

void ShortcutsService::setModalCheck(std::function<bool()> modalOpen)
{
    modalOpen_ = std::move(modalOpen);
}

bool ShortcutsService::modalOpen() const
{
    return modalOpen_ && modalOpen_();
}

AppShortcutList ShortcutsService::appShortcuts() const
{
    AppShortcutList list;
    for (const AppShortcut &shortcut : Shortcuts::appShortcuts())
        list.append({fromUtf8(shortcut.phrase), fromUtf8(shortcut.shortTitle), fromUtf8(shortcut.symbol)});
    return list;
}

QString ShortcutsService::invalid(const QDBusMessage &message, const QString &name, const QString &text)
{
    message.setDelayedReply(true);
    bus_.send(message.createErrorReply(name, text));
    return {};
}

QString ShortcutsService::reply(const QDBusMessage &message, const IntentResult &result)
{
    if (result.error)
        return invalid(message, failedError(), fromUtf8(result.error->message));
    if (static_cast<qsizetype>(result.text.size()) > kMaxReplyBytes)
        return invalid(message, QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded"),
                       QStringLiteral("the result is longer than the service sends"));
    message.setDelayedReply(true);
    bus_.send(message.createReply(fromUtf8(result.text)));
    return {};
}

QString ShortcutsService::NewOrbel(const QString &target, const QString &name, const QString &symbol,
                                   const QVariantMap &options, const QDBusMessage &message)
{
    emit called();
    BusArguments in(options, {QStringLiteral("color")});
    NewOrbelIntent intent{in.choice<OrbelTargetEnum>(target, "target"), in.text(name, "name"),
                          in.text(symbol, "symbol")};
    in.option("color", intent.color);
    if (!in.ok())
        return invalid(message, in.errorName(), in.errorMessage());
    return reply(message, intent.perform());
}

QString ShortcutsService::AddControl(const QString &orbel, const QString &type, const QString &label,
                                     const QString &name, const QVariantMap &options, const QDBusMessage &message)
{
    emit called();
    BusArguments in(options, {QStringLiteral("options")});
    AddControlIntent intent{BusArguments::orbel(orbel), in.choice<ControlTypeEnum>(type, "type"),
                            in.text(label, "label"), in.text(name, "name")};
    in.option("options", intent.options);
    if (!in.ok())
        return invalid(message, in.errorName(), in.errorMessage());
    return reply(message, intent.perform());
}

QString ShortcutsService::SetScript(const QString &orbel, const QString &script, const QDBusMessage &message)
{
    emit called();
    BusArguments in;
    SetScriptIntent intent{BusArguments::orbel(orbel), in.text(script, "script")};
    if (!in.ok())
        return invalid(message, in.errorName(), in.errorMessage());
    return reply(message, intent.perform());
}

QString ShortcutsService::SetPermissions(const QString &orbel, const QVariantMap &options, const QDBusMessage &message)
{
    emit called();
    BusArguments in(options, {QStringLiteral("network"), QStringLiteral("secrets"), QStringLiteral("tools"),
                              QStringLiteral("speech"), QStringLiteral("ai")});
    SetPermissionsIntent intent{BusArguments::orbel(orbel)};
    in.option("network", intent.network);
    in.option("secrets", intent.secrets);
    in.option("tools", intent.tools);
    in.option("speech", intent.speech);
    in.option("ai", intent.ai);
    if (!in.ok())
        return invalid(message, in.errorName(), in.errorMessage());
    return reply(message, intent.perform());
}

QString ShortcutsService::SetZunt(const QString &orbel, const QString &kind, const QVariantMap &options,
                                  const QDBusMessage &message)
{
    emit called();
    BusArguments in(options, {QStringLiteral("input"), QStringLiteral("text")});
    SetZuntIntent intent{BusArguments::orbel(orbel), in.choice<ZuntKindEnum>(kind, "kind")};
    in.option("input", intent.input);
    in.option("text", intent.text);
    if (!in.ok())
        return invalid(message, in.errorName(), in.errorMessage());
    return reply(message, intent.perform());
}

QString ShortcutsService::AddRule(const QString &orbel, const QString &event, const QString &action,
                                  const QVariantMap &options, const QDBusMessage &message)
{
    emit called();
    BusArguments in(options, {QStringLiteral("lightColor"), QStringLiteral("seconds"), QStringLiteral("count"),
                              QStringLiteral("eventValue"), QStringLiteral("condition"),
                              QStringLiteral("lightPattern"), QStringLiteral("vibPattern"),
                              QStringLiteral("timerNumber")});
    AddRuleIntent intent{BusArguments::orbel(orbel), in.choice<OrbelEventEnum>(event, "event"),
                         in.choice<OrbelActionEnum>(action, "action")};
    in.option("lightColor", intent.lightColor);
    in.option("seconds", intent.seconds);
    in.option("count", intent.count);
    in.option("eventValue", intent.eventValue);
    in.option("condition", intent.condition);
    in.option("lightPattern", intent.lightPattern);
    in.option("vibPattern", intent.vibPattern);
    in.option("timerNumber", intent.timerNumber);
    if (!in.ok())
        return invalid(message, in.errorName(), in.errorMessage());
    return reply(message, intent.perform());
}

QString ShortcutsService::AddSchedule(const QString &orbel, const QVariantMap &options, const QDBusMessage &message)
{
    emit called();
    BusArguments in(options, {QStringLiteral("kind"), QStringLiteral("hour"), QStringLiteral("minute"),
                              QStringLiteral("weekdays"), QStringLiteral("every"), QStringLiteral("from"),
                              QStringLiteral("to")});
    AddScheduleIntent intent{BusArguments::orbel(orbel)};
    in.option("kind", intent.kind);
    in.option("hour", intent.hour);
    in.option("minute", intent.minute);
    in.option("weekdays", intent.weekdays);
    in.option("every", intent.every);
    in.option("from", intent.from);
    in.option("to", intent.to);
    if (!in.ok())
        return invalid(message, in.errorName(), in.errorMessage());
    return reply(message, intent.perform());
}

QString ShortcutsService::CheckOrbel(const QString &orbel, const QDBusMessage &message)
{
    emit called();
    // The one store's draft check, as every reading of configuration has it.
    const auto check = [this](const Draft &d) { return store_().check(d).problems; };
    return reply(message, CheckOrbelIntent{BusArguments::orbel(orbel)}.perform(check));
}

QString ShortcutsService::ReadOrbel(const QString &orbel, const QDBusMessage &message)
{
    emit called();
    Composer &store = store_();
    ReadOrbelIntent::Reading reading = ReadOrbelIntent{BusArguments::orbel(orbel)}.read(store);
    if (!reading.draft)
        return reply(message, reading.result);
    if (const auto refused = ReadOrbelIntent::add(store, *reading.draft))
        return reply(message, IntentResult::failed(*refused));
    waiting_.push_back(reading.draft->id);
    showWaiting();
    // The caller hears back once the draft is on disk, or why it is not.
    message.setDelayedReply(true);
    store.whenSaved([bus = bus_, message, name = fromUtf8(reading.result.text)](const std::optional<std::string> &problem) {
        QDBusConnection(bus).send(problem ? message.createErrorReply(failedError(), fromUtf8(*problem))
                                          : message.createReply(name));
    });
    return {};
}

void ShortcutsService::showWaiting()
{
    // The imports arrived in order and are shown in order, each once no dialog is open.
    while (!waiting_.empty() && !modalOpen()) {
        const QUuid next = waiting_.front();
        waiting_.pop_front();
        Composer &store = store_();
        ReadOrbelIntent::show(store, next);
        if (store.selectedID() == next)
            emit draftImported(next);
        emit windowWanted();
    }
    if (waiting_.empty())
        modalPoll_.stop();
    else if (!modalPoll_.isActive())
        modalPoll_.start();
}

} // namespace Shortcuts

#include "shortcutsservice.moc"
