#pragma once
// Where the actions' work runs: never on the thread that answers the bus, so
// that no action delays the answer to another call. Work that may run a
// script (a draft check of a plugin or an extension, up to its time limit)
// has a lane of its own, so that checks in progress never hold up the
// editing actions or the reading of rule items, however many there are.

#include <QThreadPool>

#include <functional>

namespace Shortcuts {

class ActionLanes {
public:
    enum class Lane {
        quick,   //!< parsing, editing, reading without scripts
        scripts, //!< draft checks that run a script
    };

    ActionLanes();
    //! Waits for the work that was handed in.
    ~ActionLanes();

    //! Runs `work` on a thread of `lane`; from any thread, returns at once.
    void run(Lane lane, std::function<void()> work);
    //! Waits until no work runs or waits to run.
    void waitForDone();

private:
    QThreadPool quick_;
    QThreadPool scripts_;
};

} // namespace Shortcuts
