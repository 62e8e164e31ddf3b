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
// where the store lives: a read item is added here.
//
// An import's caller is answered once its draft is on disk (the item's
// name), or with why it is not (a save that failed, the drafts file at its
// size): an acknowledged import survives the process, and one that failed
// leaves nothing behind (its drafts, and the target and selection it
// showed, are taken back), so that a caller may simply try again. Imports that arrive
// together are added together: one change of the list, one save and one
// selection however large the burst. An import whose caller left the bus
// before it was added is not done. An item read when the application quits
// is added then, before the last save.
//
// The service is the window's side of the bus too: it answers
// org.freedesktop.Application.Activate (a second start asking the first to
// come up). An import that arrives while a modal dialog is open is added and
// saved all the same, but the store switches to it only once no dialog is
// open, so that it never lands in the middle of another import.

#include "shortcuts/actionlanes.h"
#include "shortcuts/checkintents.h"
#include "shortcuts/shortcutsendpoint.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUuid>

#include "model/draft.h"

#include <cstddef>
#include <functional>
#include <memory>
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

    //! What tells whether a modal dialog of the window is open; without
    //! one (no window) none ever is.
    void setModalCheck(std::function<bool()> modalOpen);
    //! Whether this process can show a window. One that cannot (no display)
    //! answers Activate with app.orbelcomposer.Error.NoDisplay and emits
    //! handOverAsked instead of windowWanted.
    void setShowsWindows(bool shows);
    //! Read items not yet added, and an added import waiting for a dialog to close to be shown.
    std::size_t importsWaiting() const { return arrived_.size() + (toShow_ ? 1 : 0); }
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
    //! A read item on the main thread: it waits to be added with the others that come meanwhile.
    void arrive(Draft draft, IntentResult result, PendingReply reply);
    bool modalOpen() const;
    //! Adds the read items that arrived, together, and answers each once saved.
    void addArrived();
    //! Shows the last added import while no dialog is open.
    void showWaiting();
    //! The application quits: what was read is added, and nothing is shown any more.
    void addAll();
    //! Runs `step` on the endpoint's thread and waits for it.
    void onEndpointThread(const std::function<void()> &step);

    Store store_;
    QDBusConnection bus_;
    ActionLanes lanes_;
    ShortcutsEndpoint *endpoint_;
    std::function<bool()> modalOpen_;
    //! A read item on its way into the store, and its caller.
    struct Arrived {
        Draft draft;
        IntentResult result;
        PendingReply reply;
    };
    std::vector<Arrived> arrived_;
    bool addingAsked_ = false;
    //! The last import added and not shown yet (a dialog is open).
    std::optional<QUuid> toShow_;
    //! Adds whose callers wait for the save.
    std::size_t savesAwaited_ = 0;
    //! Those adds, oldest first, to be taken back should their save fail.
    std::vector<std::shared_ptr<ReadOrbelIntent::Import>> unsaved_;
    bool quitting_ = false;
    QTimer modalPoll_;
    QTimer trim_;
};

} // namespace Shortcuts
