/*
 * Serves the Shortcuts actions and Activate on the session bus. Every action slot first passes
 * admit, which marks the reply as delayed and refuses the call at once when the endpoint is closed
 * or a text or the options do not fit. It then hands its work to take, which files the message in
 * held_ under a fresh id and runs the work on a lane with a PendingReply. That reply queues its
 * answer back to this object's thread, where answer sends it and drops the message.
 * nameOwnerChanged abandons the held calls of a caller that left the bus, and release refuses
 * whatever is still held before the endpoint changes thread.
 */
#include "shortcuts/shortcutsendpoint.h"

#include "shortcuts/busarguments.h"
#include "shortcuts/busoptions.h"
#include "shortcuts/buserrors.h"
#include "shortcuts/checkintents.h"
#include "shortcuts/intenttext.h"
#include "shortcuts/ruleintents.h"
#include "shortcuts/textintents.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMetaType>
#include <QThread>

#include <memory>

namespace Shortcuts {

// Writes a structure of three strings in the order phrase, short title, symbol; operator>> must
// read them back in that same order.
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
    // Parenting the adaptor to the endpoint exports its interface on the endpoint's object path
    // and deletes it with the endpoint.
    explicit ApplicationAdaptor(ShortcutsEndpoint *endpoint) : QDBusAbstractAdaptor(endpoint), endpoint_(endpoint) {}

public slots:
    // The message is passed on so that activate can turn this into a delayed error reply.
    void Activate(const QVariantMap &platformData, const QDBusMessage &message)
    {
        Q_UNUSED(platformData)
        endpoint_->activate(message);
    }

private:
    ShortcutsEndpoint *endpoint_;
};

namespace {

using Lane = ActionLanes::Lane;

// An action's answer, or the first argument that did not fit.
template <typename Intent>
BusAnswer performed(const BusArguments &in, const Intent &intent)
{
    // An argument that did not fit is answered with its error, and then the intent is never
    // performed.
    if (!in.ok())
        return in.error();
    return BusAnswer::of(intent.perform());
}

QString fromUtf8(std::string_view text)
{
    // The explicit size is needed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ShortcutsEndpoint::ShortcutsEndpoint(QDBusConnection bus, ActionLanes &lanes, Arrival arrive)
    : bus_(std::move(bus)), lanes_(lanes), arrive_(std::move(arrive))
{
    // Both registrations are needed for the AppShortcuts property to be marshalled as an array of
    // structures.
    qDBusRegisterMetaType<AppShortcutEntry>();
    qDBusRegisterMetaType<AppShortcutList>();
    new ApplicationAdaptor(this);
    // This subscription lets held calls be abandoned when their caller's connection leaves the
    // bus.
    bus_.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                 SLOT(nameOwnerChanged(QString,QString,QString)));
}

void ShortcutsEndpoint::close()
{
    // Only admit reads this flag, so calls taken earlier still run and are answered.
    closed_ = true;
}

void ShortcutsEndpoint::release(QThread *thread)
{
    // Each held caller gets an error now instead of waiting for its timeout, and clearing before
    // the move lets every message go on the bus thread.
    for (const auto &[id, held] : held_)
        refuse(held.message, BusErrors::unanswered());
    held_.clear();
    moveToThread(thread);
}

AppShortcutList ShortcutsEndpoint::appShortcuts() const
{
    AppShortcutList list;
    for (const AppShortcut &shortcut : Shortcuts::appShortcuts())
        list.append({fromUtf8(shortcut.phrase), fromUtf8(shortcut.shortTitle), fromUtf8(shortcut.symbol)});
    return list;
}

bool ShortcutsEndpoint::admit(const QDBusMessage &message, std::initializer_list<const QString *> texts,
                              const QVariantMap &options)
{
    emit called();
    // The reply is set to delayed before any refusal, so the slot's empty return value is never
    // sent; refuse or answer sends the only reply.
    message.setDelayedReply(true);
    if (closed_) {
        refuse(message, BusErrors::ending());
        return false;
    }
    bool fit = BusArguments::fits(options);
    // Once one text fails, the && skips measuring the rest, and a single tooLong error is sent.
    for (const QString *text : texts)
        fit = fit && BusArguments::fits(*text);
    if (!fit)
        refuse(message, BusArguments::tooLong());
    return fit;
}

void ShortcutsEndpoint::refuse(const QDBusMessage &message, const BusAnswer &answer)
{
    bus_.send(message.createErrorReply(answer.errorName, answer.text));
}

void ShortcutsEndpoint::take(const QDBusMessage &message, ActionLanes::Lane lane, Work work)
{
    // Ids only grow, so a late answer for a call that was abandoned and erased can never match
    // another call.
    const quint64 id = nextId_++;
    // Answers come back to this thread, where the message is let go.
    ++inFlight_;
    // The first callback may run on a lane's thread and only queues answer() onto this object's
    // thread. The second lowers the in-flight count and emits idle when it reaches zero.
    PendingReply reply(
        id,
        [this](quint64 call, BusAnswer answer) {
            QMetaObject::invokeMethod(
                this, [this, call, answer = std::move(answer)] { this->answer(call, answer); }, Qt::QueuedConnection);
        },
        [this] {
            if (--inFlight_ == 0)
                emit idle();
        });
    // Keeping the abandoner with the message lets nameOwnerChanged stop work whose caller has
    // gone.
    held_.emplace(id, Held{message, reply.abandoner()});
    lanes_.run(lane, [work = std::move(work), reply] { work(reply); });
}

void ShortcutsEndpoint::takeReading(const QDBusMessage &message, const QString &orbel, std::size_t schedules,
                                     Judge judge)
{
    take(message, Lane::quick, [this, orbel, schedules, judge = std::move(judge)](const PendingReply &reply) {
        // The shared pointer keeps the reading alive when its script is passed on to the scripts
        // lane.
        auto reading = std::make_shared<OpenReading>(openReading(orbel.toStdString(), schedules));
        // With no script to run, the reading is judged right away on the quick lane.
        if (!reading->script) {
            judge(reading->close(), reply);
            return;
        }
        lanes_.run(Lane::scripts, [reading, judge, reply] {
            // An abandoned call's script is never run.
            if (!reply.abandoned())
                judge(reading->close(ScriptSandbox::run(*reading->script)), reply);
        });
    });
}

void ShortcutsEndpoint::answer(quint64 id, const BusAnswer &answer)
{
    const auto held = held_.find(id);
    // The id is gone once the call was answered or abandoned; the late answer is then dropped.
    if (held == held_.end())
        return; // abandoned: its caller has gone
    const QDBusMessage &message = held->second.message;
    bus_.send(answer.isError() ? message.createErrorReply(answer.errorName, answer.text)
                               : message.createReply(answer.text));
    // Erasing here lets the message go on the bus thread.
    held_.erase(held);
}

void ShortcutsEndpoint::nameOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner)
{
    Q_UNUSED(oldOwner)
    // A unique name that loses its owner is a connection that has gone.
    if (!newOwner.isEmpty() || !name.startsWith(QLatin1Char(':')))
        return;
    for (auto held = held_.begin(); held != held_.end();) {
        // The next iterator is taken first because erasing invalidates the current one.
        const auto next = std::next(held);
        // service() is the sender's unique name, which is what NameOwnerChanged reports for a
        // departed connection.
        if (held->second.message.service() == name) {
            // No reply is sent, and because the entry is erased, any later answer for this id is
            // dropped.
            held->second.abandon();
            held_.erase(held);
        }
        held = next;
    }
}

void ShortcutsEndpoint::activate(const QDBusMessage &message)
{
    emit called();
    // Here the reply is not delayed, so the bus library sends Activate's normal empty reply.
    if (showsWindows_) {
        emit activated();
        return;
    }
    // The NoDisplay error goes out before handOverAsked is emitted.
    message.setDelayedReply(true);
    refuse(message, BusErrors::noDisplay());
    emit handOverAsked();
}

QString ShortcutsEndpoint::NewOrbel(const QString &target, const QString &name, const QString &symbol,
                                    const QVariantMap &options, const QDBusMessage &message)
{
    // Every action slot returns an empty string; it is never sent because admit made the reply
    // delayed.
    if (!admit(message, {&target, &name, &symbol}, options))
        return {};
    take(message, Lane::quick, [=](const PendingReply &reply) {
        // Each argument is read on the lane against the keys this intent accepts. A raw value that
        // matches no case is kept as the error that performed returns.
        BusArguments in(options, busOptionKeys<NewOrbelIntent>());
        NewOrbelIntent intent{in.choice<OrbelTargetEnum>(target, "target"), name.toStdString(), symbol.toStdString()};
        readOptions(in, intent);
        reply.send(performed(in, intent));
    });
    return {};
}

QString ShortcutsEndpoint::AddControl(const QString &orbel, const QString &type, const QString &label,
                                      const QString &name, const QVariantMap &options, const QDBusMessage &message)
{
    if (!admit(message, {&orbel, &type, &label, &name}, options))
        return {};
    take(message, Lane::quick, [=](const PendingReply &reply) {
        BusArguments in(options, busOptionKeys<AddControlIntent>());
        AddControlIntent intent{orbel.toStdString(), in.choice<ControlTypeEnum>(type, "type"), label.toStdString(),
                                name.toStdString()};
        readOptions(in, intent);
        reply.send(performed(in, intent));
    });
    return {};
}

QString ShortcutsEndpoint::SetScript(const QString &orbel, const QString &script, const QDBusMessage &message)
{
    if (!admit(message, {&orbel, &script}))
        return {};
    take(message, Lane::quick, [=](const PendingReply &reply) {
        // This call has no options to check, so the intent is performed directly.
        reply.send(BusAnswer::of(SetScriptIntent{orbel.toStdString(), script.toStdString()}.perform()));
    });
    return {};
}

QString ShortcutsEndpoint::SetPermissions(const QString &orbel, const QVariantMap &options,
                                          const QDBusMessage &message)
{
    if (!admit(message, {&orbel}, options))
        return {};
    take(message, Lane::quick, [=](const PendingReply &reply) {
        BusArguments in(options, busOptionKeys<SetPermissionsIntent>());
        SetPermissionsIntent intent{orbel.toStdString()};
        readOptions(in, intent);
        reply.send(performed(in, intent));
    });
    return {};
}

QString ShortcutsEndpoint::SetZunt(const QString &orbel, const QString &kind, const QVariantMap &options,
                                   const QDBusMessage &message)
{
    if (!admit(message, {&orbel, &kind}, options))
        return {};
    take(message, Lane::quick, [=](const PendingReply &reply) {
        BusArguments in(options, busOptionKeys<SetZuntIntent>());
        SetZuntIntent intent{orbel.toStdString(), in.choice<ZuntKindEnum>(kind, "kind")};
        readOptions(in, intent);
        reply.send(performed(in, intent));
    });
    return {};
}

QString ShortcutsEndpoint::AddRule(const QString &orbel, const QString &event, const QString &action,
                                   const QVariantMap &options, const QDBusMessage &message)
{
    if (!admit(message, {&orbel, &event, &action}, options))
        return {};
    take(message, Lane::quick, [=](const PendingReply &reply) {
        BusArguments in(options, busOptionKeys<AddRuleIntent>());
        // Options that readOptions does not set keep the field defaults of AddRuleIntent, such as
        // 2 seconds and a count of 1.
        AddRuleIntent intent{orbel.toStdString(), in.choice<OrbelEventEnum>(event, "event"),
                             in.choice<OrbelActionEnum>(action, "action")};
        readOptions(in, intent);
        reply.send(performed(in, intent));
    });
    return {};
}

QString ShortcutsEndpoint::AddSchedule(const QString &orbel, const QVariantMap &options, const QDBusMessage &message)
{
    if (!admit(message, {&orbel}, options))
        return {};
    take(message, Lane::quick, [=](const PendingReply &reply) {
        BusArguments in(options, busOptionKeys<AddScheduleIntent>());
        // Every schedule parameter comes from the options or keeps its default, for example daily
        // at 7:00.
        AddScheduleIntent intent{orbel.toStdString()};
        readOptions(in, intent);
        reply.send(performed(in, intent));
    });
    return {};
}

QString ShortcutsEndpoint::CheckOrbel(const QString &orbel, const QDBusMessage &message)
{
    if (!admit(message, {&orbel}))
        return {};
    // The check answers with the problems alone: the draft need not keep its schedules.
    takeReading(message, orbel, OrbelJSON::SchedulesDigest::keptFromACursor,
                [](const OrbelJSON::Read &read, const PendingReply &reply) {
                    // The verdict is sent back exactly as the judge returns it.
                    reply.send(BusAnswer::of(CheckOrbelIntent::judge(read)));
                });
    return {};
}

QString ShortcutsEndpoint::ReadOrbel(const QString &orbel, const QDBusMessage &message)
{
    if (!admit(message, {&orbel}))
        return {};
    // SIZE_MAX keeps every schedule. arrive_ is captured by value because the judge runs on a
    // lane's thread.
    takeReading(message, orbel, SIZE_MAX, [arrive = arrive_](const OrbelJSON::Read &read, const PendingReply &reply) {
        ReadOrbelIntent::Reading reading = ReadOrbelIntent::read(read);
        // A reading that produced a draft is handed with its reply to arrive, which is left to
        // answer; any other reading is answered with its result here.
        if (reading.draft)
            arrive(std::move(*reading.draft), std::move(reading.result), reply);
        else
            reply.send(BusAnswer::of(reading.result));
    });
    return {};
}

} // namespace Shortcuts

#include "shortcutsendpoint.moc"
