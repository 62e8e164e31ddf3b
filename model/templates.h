#pragma once
// The ready-made drafts of the new-draft menu: rule programs per target,
// trimmed to what the target's devices can do, and a starter script
// extension that talks. Each call builds fresh drafts (new ids, now as
// `updated`); the caller adds them to the store. The importers that turn a
// chosen file into a draft live with the store (store/templateimport.h).

#include "model/draft.h"
#include "model/target.h"

#include <vector>

namespace Templates {

//! The built-in rule programs of a target: 3 for pomo, 10 for every other
//! target, in menu order. Rows that none of the template's devices can
//! perform are dropped, so the app targets get their templates without rules.
std::vector<Draft> rules(Target target);

//! A tov extension that asks the on-device model and speaks the answer.
Draft voiceTalk();

} // namespace Templates
