#pragma once
// The bus side of one process of the application. One store, one writer: the
// process that owns the bus name serves the actions, and only it writes the
// drafts. A window started while another process owns the name asks that one
// to come up instead; a process started by D-Bus activation serves without a
// window and ends after a quiet spell.

#include "shortcuts/shortcutsservice.h"
#include "store/composer.h"

#include <QDBusConnection>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <optional>

namespace Shortcuts {

class ShortcutsHost : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        Owned, //!< this process serves the actions
        Taken, //!< another process owns the name
        NoBus, //!< there is no session bus (or it refused the object)
    };

    //! How long the service-only process waits for a call before it ends.
    static constexpr std::chrono::milliseconds quietTime{60000};

    //! The quiet time is counted on `later` (Qt timers without it).
    ShortcutsHost(ShortcutsService::Store store, QDBusConnection bus, Composer::Later later = {},
                  QObject *parent = nullptr);
    //! Gives the name and the object back.
    ~ShortcutsHost() override;

    //! Puts the service on the bus and claims the name, never queueing for it.
    Claim claim();

    //! What the name's owner made of a start that asked for its window.
    enum class Owner {
        Raised,   //!< its window came up
        Leaving,  //!< it cannot show one (no display) and ends; this process is next in line for the name
        Silent,   //!< it did not answer
    };
    //! After claim() found the name taken: queues for the name, then asks
    //! its owner to bring its window up. Unless the owner is leaving, this
    //! process leaves the queue again.
    Owner raiseOwner();
    //! After Owner::Leaving: waits (at most `wait`) until the name has come
    //! to this process, which then serves as claim() would have it.
    bool takeName(std::chrono::milliseconds wait);

    //! Emits quietEnded after `quiet` without a call, counted afresh from
    //! each call; never while calls or imports are still in hand.
    void quitWhenQuiet(std::chrono::milliseconds quiet = quietTime);
    //! The window is up: the process now ends as the window application does.
    void stayOpen();
    //! Whether the quiet time is being counted (no window is up).
    bool quietCounting() const { return quiet_.has_value(); }

    ShortcutsService &service() { return service_; }

signals:
    //! No call came for the quiet time: the service-only process ends.
    void quietEnded();
    //! The bus went away (its session ended): nobody can call any more.
    void busLost();

private:
    //! The name is this process's: it serves from now on.
    void serve();
    //! Counts the quiet time afresh: a spell begun before ends nothing.
    void countQuiet();
    void quietSpellEnded(std::uint64_t spell);
    bool ownsName() const;

    QDBusConnection bus_;
    bool owned_ = false;
    ShortcutsService service_;
    Composer::Later later_;
    std::optional<std::chrono::milliseconds> quiet_; //!< while it is counted
    std::uint64_t quietSpell_ = 0;                   //!< the spell whose end counts
};

} // namespace Shortcuts
