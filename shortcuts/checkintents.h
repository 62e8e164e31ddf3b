#pragma once
// The two actions that end a shortcut: one checks an item's configuration
// text with the strict reader, the other imports it into the store as a new
// draft. And the App Shortcuts that offer both.

#include "model/orbeljson.h"
#include "shortcuts/intentresult.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class Composer;

namespace Shortcuts {

//! The strict reading of a configuration text: a draft exactly when there
//! are no problems; a text that is not one JSON object has the one problem
//! "JSON として読めません".
OrbelJSON::Read readOrbel(std::string_view text, const OrbelJSON::DraftCheck &check);

//! "Orbel を確かめる": "OK", or the problems one per line. Never fails.
struct CheckOrbelIntent {
    std::string orbel;

    //! Without `check`, the store's own draft check.
    IntentResult perform(const OrbelJSON::DraftCheck &check = {}) const;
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
    //! Reads and checks the text with `store`'s draft check; changes nothing.
    Reading read(Composer &store) const;
    //! Adds a draft that read() gave to `store`, as a draft of its own target
    //! with a fresh id (written into `draft`), stamped now, and saves; the
    //! store's target and selection stay. Nothing, or why the store refused it
    //! (the drafts file would grow too large), changing nothing.
    static std::optional<std::string> add(Composer &store, Draft &draft);
    //! Shows an added draft: the store switches to its target and selects it.
    static void show(Composer &store, const QUuid &id);
    //! read(), add() and show().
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
