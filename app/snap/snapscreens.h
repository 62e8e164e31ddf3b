#pragma once
// What the screenshot mode shows: the model pictures and the seven prepared
// screens of the main window, each with its target and its one draft (or
// none), and the self-check lines it writes first.

#include "model/draft.h"
#include "model/target.h"
#include "qmos/tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Composer;

namespace SnapScreens {

//! The models pictured first, in order.
inline const char *const kModels[] = {"shoe", "belt", "ring"};

//! The device event the try-out panels fire on the screens: a double tap,
//! which starts what the rules templates do first.
inline constexpr std::int64_t kTryEvent = QM_EV_TAP2;

struct Screen {
    std::string file; //!< the picture's name without ".png"
    Target target;
    std::optional<Draft> draft;
};

//! The seven screens in order. A template that does not exist gives the
//! screen no draft (its empty state is shown).
std::vector<Screen> screens();

//! The screen's draft as the store gets it: the screen's target, and the
//! target's product name when it has no name.
std::optional<Draft> prepared(const Screen &screen);

//! Puts the screen into the store: its target, and its draft alone
//! selected (or no drafts at all).
void show(Composer &store, const Screen &screen);

//! The three self-check lines about the voice template: its check, a dry
//! run of talk(), and the check of a copy whose script does not compile.
std::vector<std::string> selfCheckLines();

//! Texts as "[" + each text quoted with JSON escapes, joined by ", " + "]".
std::string bracketed(const std::vector<std::string> &texts);

} // namespace SnapScreens
