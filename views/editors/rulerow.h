#pragma once
// What one rule row shows and how its edits change the draft. The row shows
// a stored rule as it is, whatever it holds; only an edit writes, and an edit
// of a rule that no longer exists changes nothing.

#include "device/qmarg.h"
#include "device/rule2.h"
#include "model/draft.h"
#include "views/editors/argeditor.h"
#include "views/editors/choice.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace RuleRow {

//! The event-argument picker of an event; an empty kind shows none.
struct EvArgPicker {
    std::string kind;  //!< "friend", "timer", "schedule", "still", "steps" or ""
    std::string label; //!< its accessibility label
    int width = 0;
    Choices choices;

    bool operator==(const EvArgPicker &) const = default;
};

struct View {
    std::int64_t number = 0; //!< the rule's position counted from 1
    Rule2 rule;
    Choices events;
    EvArgPicker evArg;
    Choices actions;
    //! The condition's name, empty for condition 0 (the row then shows a symbol).
    std::string condText;
    ArgEditor::Kind argKind = ArgEditor::Kind::None;
    Qm::LightArg light;
    Qm::VibArg vib;
    Qm::TimerArg timer;
    Choices timerMinutes;
    std::int64_t faceCount = 9;
    //! Display names of the chosen devices that cannot perform the action.
    std::vector<std::string> marks;
    //! None of the chosen devices can perform the action.
    bool outlined = false;

    bool operator==(const View &) const = default;
};

//! The row of rule i; `can` is Qm::allowed of the draft's devices. Requires a valid i.
View view(const Draft &d, std::size_t i, const std::set<std::int64_t> &can);

//! The four conditions, tagged 0..3.
Choices conditions();

// Edits of rule i; each returns false (and leaves d alone) when there is no rule i.
//! Sets the event and resets its argument: 5 for steps, 4 for still, else 0.
bool chooseEvent(Draft &d, std::int64_t i, std::int64_t ev);
//! Sets the action and its argument to Qm::defaultArg of it.
bool chooseAction(Draft &d, std::int64_t i, std::int64_t act);
bool setCond(Draft &d, std::int64_t i, std::int64_t cond);
bool setEvArg(Draft &d, std::int64_t i, std::int64_t evArg);
//! Replaces the whole argument byte with what `change` makes of the stored one.
bool changeArg(Draft &d, std::int64_t i, std::int64_t (*change)(std::int64_t arg, std::int64_t value),
               std::int64_t value);
bool setArg(Draft &d, std::int64_t i, std::int64_t arg);
bool remove(Draft &d, std::int64_t i);

} // namespace RuleRow
