#pragma once
// The two actions that end a shortcut: one checks an item's configuration
// text with the strict reader, the other imports it into the store as a new
// draft. And the App Shortcuts that offer both.

#include "model/orbeljson.h"
#include "shortcuts/intentresult.h"
#include "store/scriptsandbox.h"

#include <QUuid>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Composer;

namespace Shortcuts {

//! The strict reading of a configuration text: a draft exactly when there
//! are no problems; a text that is not one JSON object has the one problem
//! "JSON として読めません".
OrbelJSON::Read readOrbel(std::string_view text, const OrbelJSON::DraftCheck &check);

//! The strict reading of a configuration text with the store's draft check,
//! left open while the script that check runs, if any, is still to run (on
//! another thread, maybe): close() adds what the sandbox said of it.
struct OpenReading {
    std::optional<OrbelJSON::OpenRead> open; //!< nothing: not one JSON object
    std::optional<ScriptSandbox::Job> script;

    OrbelJSON::Read close(const ScriptSandbox::Lines &scriptProblems = {});
};
//! The text read straight into its draft, without its tree, the draft keeping
//! its first `keptSchedules` schedules (OrbelJSON::readTextOpen): all of them
//! for an import, few for a check, which needs only the problems.
OpenReading openReading(std::string_view text, std::size_t keptSchedules = SIZE_MAX);

//! "Orbel を確かめる": "OK", or the problems one per line. Never fails.
struct CheckOrbelIntent {
    std::string orbel;

    //! Without `check`, the store's own draft check.
    IntentResult perform(const OrbelJSON::DraftCheck &check = {}) const;
    //! The same for a text already read with the store's draft check.
    static IntentResult judge(const OrbelJSON::Read &read);
};

//! "Orbel Composer で読む": adds the item to `store` as a new draft of its own
//! target, selected, and returns the draft's name. A text with problems
//! changes nothing.
struct ReadOrbelIntent {
    std::string orbel;

    //! What the text gives: the draft to add with the action's text (its
    //! name), or no draft and the action's failure.
    struct Reading {
        std::optional<Draft> draft;
        IntentResult result;
    };
    //! Reads and checks the text with the store's draft check, which needs
    //! no store: it may run on any thread.
    Reading read() const;
    //! The same for a text already read with the store's draft check.
    static Reading read(OrbelJSON::Read read);
    //! A draft add() was given: its new id, or why the store refused it.
    struct Added {
        QUuid id;
        std::optional<std::string> refused;
    };
    //! What add() did, so that it can be taken back.
    struct Import {
        std::vector<Added> added;
        //! The shown target and selection before the import showed its last
        //! draft; nothing when it showed none.
        struct Before {
            Target target;
            std::optional<QUuid> selection;
        };
        std::optional<Before> before;
    };
    //! Adds drafts that read() gave to `store`, in order, each as a draft of
    //! its own target with a fresh id, stamped now: one change of the list,
    //! saved once, however many. With `showLast` the store shows the last
    //! one added before that save (its target, written with the drafts, and
    //! its selection); otherwise the store's target and selection stay. A
    //! draft the store refuses (the drafts file would grow too large)
    //! changes nothing.
    static Import add(Composer &store, std::vector<Draft> drafts, bool showLast);
    //! Takes back an import whose save failed: its drafts go, and the target
    //! and selection it showed return to what they were (unless they were
    //! changed since), so that nothing is left of it.
    static void takeBack(Composer &store, const Import &import);
    //! Shows an added draft: the store switches to its target, selects it and saves the target.
    static void show(Composer &store, const QUuid &id);
    //! read() and add(), showing the draft; once the save is over, the
    //! draft's name, or the save's failure with the import taken back.
    IntentResult perform(Composer &store) const;
};

//! The application's name as the App Shortcuts' phrases begin with it.
inline constexpr std::string_view kAppName = "Orbel Composer";

struct AppShortcut {
    std::string_view action; //!< the bus method it runs
    std::string phrase;
    std::string_view shortTitle;
    std::string_view symbol;
};

//! The App Shortcuts, in the order offered.
std::array<AppShortcut, 2> appShortcuts();

} // namespace Shortcuts
