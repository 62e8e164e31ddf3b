#pragma once
// The object on the session bus: the interface "app.orbelcomposer.Shortcuts"
// and org.freedesktop.Application's Activate. It lives on the bus
// connection's own thread, where every call arrives, is held and is answered,
// and does nothing there but look at a call's size: a text longer than any
// action takes is refused at once, and everything else is handed to the
// action lanes with a PendingReply. So the message of every call is let go
// on the thread that reads the bus, which the bus library needs to go on
// reading after it paused at its limit of unanswered bytes; and no action,
// however long it runs, delays the answer to another call.
//
// A caller that leaves the bus before its answer (its call timed out, its
// process ended) abandons its call: an import not yet done is then never
// done, so a caller that retries does not find its item twice.

#include "model/draft.h"
#include "model/orbeljson.h"
#include "shortcuts/actionlanes.h"
#include "shortcuts/busreply.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>


#include <atomic>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_map>

namespace Shortcuts {

//! One App Shortcut as the bus gives it: (phrase, short title, symbol).
struct AppShortcutEntry {
    QString phrase;
    QString shortTitle;
    QString symbol;
};
using AppShortcutList = QList<AppShortcutEntry>;
QDBusArgument &operator<<(QDBusArgument &argument, const AppShortcutEntry &entry);
const QDBusArgument &operator>>(const QDBusArgument &argument, AppShortcutEntry &entry);

class ShortcutsEndpoint : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.orbelcomposer.Shortcuts")
    Q_PROPERTY(Shortcuts::AppShortcutList AppShortcuts READ appShortcuts)

public:
    //! Takes a read item on to the store; called on a lane's thread.
    using Arrival = std::function<void(Draft draft, IntentResult result, PendingReply reply)>;

    ShortcutsEndpoint(QDBusConnection bus, ActionLanes &lanes, Arrival arrive);

    //! Every later call is refused; on the endpoint's thread, before the lanes go.
    void close();
    //! After close(), once no work of the lanes runs any more: on the
    //! endpoint's thread, answers what it still holds (the service ended)
    //! and moves to `thread`, where it is then deleted. (Deleted on the bus
    //! thread it would wait on that thread for itself: the bus connection
    //! hears of a signal receiver's end by a blocking call.)
    void release(QThread *thread);
    //! Whether Activate may bring a window up (from any thread). When not,
    //! Activate answers app.orbelcomposer.Error.NoDisplay and asks for a hand-over.
    void setShowsWindows(bool shows) { showsWindows_ = shows; }
    //! Calls taken whose work has not ended (from any thread).
    std::size_t callsInFlight() const { return inFlight_.load(); }

    AppShortcutList appShortcuts() const;

signals:
    //! Any method was called.
    void called();
    //! A second start asked for the window.
    void activated();
    //! A start asked for the window of a process that cannot show one.
    void handOverAsked();
    //! The work of the last call in flight ended.
    void idle();

public slots:
    Q_SCRIPTABLE QString NewOrbel(const QString &target, const QString &name, const QString &symbol,
                                  const QVariantMap &options, const QDBusMessage &message);
    Q_SCRIPTABLE QString AddControl(const QString &orbel, const QString &type, const QString &label,
                                    const QString &name, const QVariantMap &options, const QDBusMessage &message);
    Q_SCRIPTABLE QString SetScript(const QString &orbel, const QString &script, const QDBusMessage &message);
    Q_SCRIPTABLE QString SetPermissions(const QString &orbel, const QVariantMap &options, const QDBusMessage &message);
    Q_SCRIPTABLE QString SetZunt(const QString &orbel, const QString &kind, const QVariantMap &options,
                                 const QDBusMessage &message);
    Q_SCRIPTABLE QString AddRule(const QString &orbel, const QString &event, const QString &action,
                                 const QVariantMap &options, const QDBusMessage &message);
    Q_SCRIPTABLE QString AddSchedule(const QString &orbel, const QVariantMap &options, const QDBusMessage &message);
    Q_SCRIPTABLE QString CheckOrbel(const QString &orbel, const QDBusMessage &message);
    Q_SCRIPTABLE QString ReadOrbel(const QString &orbel, const QDBusMessage &message);

    //! org.freedesktop.Application's Activate, through the endpoint's adaptor.
    void activate(const QDBusMessage &message);

private slots:
    void nameOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);

private:
    using Work = std::function<void(const PendingReply &reply)>;
    //! A call held until it is answered.
    struct Held {
        QDBusMessage message;
        std::function<void()> abandon;
    };
    using HeldCalls = std::unordered_map<quint64, Held>;

    //! Whether the call may be taken: every text fits what the actions take
    //! and the endpoint is open; otherwise it is refused at once.
    bool admit(const QDBusMessage &message, std::initializer_list<const QString *> texts,
               const QVariantMap &options = {});
    //! Holds the call until its answer and runs `work` on `lane`.
    void take(const QDBusMessage &message, ActionLanes::Lane lane, Work work);
    //! Reading a configuration text: read on the quick lane, its script (if
    //! its check runs one) run on the scripts lane, and `judge` given the
    //! reading where it ends; its draft keeps the first `schedules` schedules.
    using Judge = std::function<void(const OrbelJSON::Read &read, const PendingReply &reply)>;
    void takeReading(const QDBusMessage &message, const QString &orbel, std::size_t schedules, Judge judge);
    void refuse(const QDBusMessage &message, const BusAnswer &answer);
    void answer(quint64 id, const BusAnswer &answer);

    QDBusConnection bus_;
    ActionLanes &lanes_;
    Arrival arrive_;
    HeldCalls held_;
    quint64 nextId_ = 0;
    std::atomic<std::size_t> inFlight_{0};
    std::atomic<bool> showsWindows_{true};
    bool closed_ = false;
};

} // namespace Shortcuts

Q_DECLARE_METATYPE(Shortcuts::AppShortcutEntry)
Q_DECLARE_METATYPE(Shortcuts::AppShortcutList)
