#pragma once
// The Shortcuts actions on the session bus: the interface
// "app.orbelcomposer.Shortcuts" at the application's object path, one method
// per action, each returning one text. Parameters without a default come
// first, in the actions' order; those with a default come last in one a{sv}
// map in which a missing key keeps the default. An action's failure is the
// error "app.orbelcomposer.Error.Failed" carrying its message as it stands;
// a call with a text longer than the actions take is refused at once with
// org.freedesktop.DBus.Error.InvalidArgs.
//
// The calls are taken and answered by the endpoint on the bus connection's
// own thread and worked on in the action lanes (shortcuts/shortcutsendpoint.h,
// shortcuts/actionlanes.h); this object is their side on the main thread,
// where the store lives: a read item lands here.
//
// An import's caller is answered once its item has landed in the store.
// Imports that arrive together land together: one change of the list, one
// save and one selection however large the burst. An import whose caller
// left the bus before its answer is not done.
//
// The service is the window's side of the bus too: it answers
// org.freedesktop.Application.Activate (a second start asking the first to
// come up), and an import that arrives while a modal dialog is open waits
// until no dialog is, so it never lands in the middle of another import.
// Its caller is answered at once all the same (the item's name): a dialog
// may stay open far longer than a caller waits for its reply, and a good
// item must not look like a failure. An import still waiting when the
// application quits lands then, before the last save.

#include "shortcuts/actionlanes.h"
#include "shortcuts/shortcutsendpoint.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUuid>

#include "model/draft.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class Composer;

namespace Shortcuts {

class ShortcutsService : public QObject {
    Q_OBJECT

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
    //! Refuses further calls, waits for the work in the lanes, and tells
    //! callers whose items had not landed yet that the service ended.
    ~ShortcutsService() override;

    //! Puts the endpoint (with its Activate adaptor) at objectPath() on the bus.
    bool registerObject();

    //! What tells whether a modal dialog of the window is open; by default
    //! whether the application has a modal window.
    void setModalCheck(std::function<bool()> modalOpen);
    //! Whether this process can show a window. One that cannot (no display)
    //! answers Activate with app.orbelcomposer.Error.NoDisplay and emits
    //! handOverAsked instead of windowWanted.
    void setShowsWindows(bool shows);
    //! How many read items wait for a dialog to close.
    std::size_t importsWaiting() const { return waiting_.size(); }
    //! Calls taken and not yet answered, and read items not yet landed.
    std::size_t callsInFlight() const;

    AppShortcutList appShortcuts() const { return endpoint_->appShortcuts(); }

signals:
    //! Any method was called (the service-only process counts its quiet time from the last one).
    void called();
    //! The window should come up: a second start asked for it, or an import landed.
    void windowWanted();
    //! A start asked for the window of a process that shows none: it should end.
    void handOverAsked();
    //! An import added this draft to the store, selected.
    void draftImported(const QUuid &id);

private:
    //! A read item on the main thread: it waits to land with the others that came meanwhile.
    void arrive(Draft draft, IntentResult result, PendingReply reply);
    //! Answers the callers of the waiting imports that have not been answered yet.
    void answerWaiting();
    bool modalOpen() const;
    //! Lands the waiting imports, together, while no dialog is open (or all of them when the application quits).
    void importWaiting();
    void landAll();
    //! Runs `step` on the endpoint's thread and waits for it.
    void onEndpointThread(const std::function<void()> &step);

    Store store_;
    QDBusConnection bus_;
    ActionLanes lanes_;
    ShortcutsEndpoint *endpoint_;
    std::function<bool()> modalOpen_;
    //! An import waiting to land, and its caller while not yet answered.
    struct Waiting {
        Draft draft;
        IntentResult result;
        std::optional<PendingReply> reply;
    };
    std::vector<Waiting> waiting_;
    bool landingAsked_ = false;
    bool quitting_ = false;
    QTimer modalPoll_;
    QTimer trim_;
};

} // namespace Shortcuts
