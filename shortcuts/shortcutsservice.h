#pragma once
// The Shortcuts actions on the session bus: the interface
// "app.orbelcomposer.Shortcuts" at the application's object path, one method
// per action, each returning one text. Parameters without a default come
// first, in the actions' order; those with a default come last in one a{sv}
// map in which a missing key keeps the default. An action's failure is the
// error "app.orbelcomposer.Error.Failed" carrying its message as it stands.
//
// The service is the window's side of the bus too: it answers
// org.freedesktop.Application.Activate (a second start asking the first to
// come up). An import is answered once its draft is on disk (the item's
// name), or with why it is not (a save that failed, the drafts file at its
// size): an acknowledged import survives the process. An import that
// arrives while a modal dialog is open is added and saved all the same, but
// the store switches to it only once no dialog is open, so that it never
// lands in the middle of another import.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUuid>
#include <QVariantMap>

#include "model/draft.h"

#include <deque>
#include <functional>

class Composer;

namespace Shortcuts {

struct IntentResult;

//! One App Shortcut as the bus gives it: (phrase, short title, symbol).
struct AppShortcutEntry {
    QString phrase;
    QString shortTitle;
    QString symbol;
};
using AppShortcutList = QList<AppShortcutEntry>;
QDBusArgument &operator<<(QDBusArgument &argument, const AppShortcutEntry &entry);
const QDBusArgument &operator>>(const QDBusArgument &argument, AppShortcutEntry &entry);

class ShortcutsService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.orbelcomposer.Shortcuts")
    Q_PROPERTY(Shortcuts::AppShortcutList AppShortcuts READ appShortcuts)

public:
    static QString serviceName(); //!< "app.orbelcomposer"
    static QString objectPath();  //!< "/app/orbelcomposer"
    static QString interfaceName(); //!< "app.orbelcomposer.Shortcuts"
    static QString failedError();   //!< "app.orbelcomposer.Error.Failed"

    //! The store imports go into; asked for only when a call needs it, so a
    //! process that only hands over to another never loads the drafts.
    using Store = std::function<Composer &()>;

    //! Serves over `bus`.
    ShortcutsService(Store store, QDBusConnection bus, QObject *parent = nullptr);

    //! Puts the object (with its Activate adaptor) at objectPath() on the bus.
    bool registerObject();

    //! What tells whether a modal dialog of the window is open; by default
    //! whether the application has a modal window.
    void setModalCheck(std::function<bool()> modalOpen);
    //! How many imported drafts wait for a dialog to close to be shown.
    std::size_t importsWaiting() const { return waiting_.size(); }

    AppShortcutList appShortcuts() const;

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

signals:
    //! Any method was called (the service-only process counts its quiet time from the last one).
    void called();
    //! The window should come up: a second start asked for it, or an import landed.
    void windowWanted();
    //! An import added this draft to the store, selected.
    void draftImported(const QUuid &id);

private:
    // Sends the action's outcome as the call's reply (or error) and returns nothing for the caller.
    QString reply(const QDBusMessage &message, const IntentResult &result);
    QString invalid(const QDBusMessage &message, const QString &name, const QString &text);
    bool modalOpen() const;
    //! Shows the waiting imports, in order, while no dialog is open.
    void showWaiting();

    Store store_;
    QDBusConnection bus_;
    std::function<bool()> modalOpen_;
    std::deque<QUuid> waiting_;
    QTimer modalPoll_;
};

} // namespace Shortcuts

Q_DECLARE_METATYPE(Shortcuts::AppShortcutEntry)
Q_DECLARE_METATYPE(Shortcuts::AppShortcutList)
