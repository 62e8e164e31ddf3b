#pragma once
// The actions that add one device rule or one schedule to an item's
// configuration text. They turn a shortcut's friendly numbers (seconds, a
// count, minutes) into the device's codes: the nearest allowed value where
// the device offers fixed steps, clamped into range everywhere else, so that
// no number makes them fail. Whether the rule suits the item's devices is
// left to the check.

#include "shortcuts/intentresult.h"
#include "shortcuts/shortcutenums.h"

#include <cstdint>
#include <string>

namespace Shortcuts {

//! "決まりを足す".
struct AddRuleIntent {
    std::string orbel;
    OrbelEventEnum event;
    OrbelActionEnum action;
    LightColorEnum lightColor = LightColorEnum::green;
    std::int64_t seconds = 2;
    std::int64_t count = 1;
    std::int64_t eventValue = 0;
    ConditionEnum condition = ConditionEnum::always;
    LightPatternEnum lightPattern = LightPatternEnum::solid;
    VibPatternEnum vibPattern = VibPatternEnum::short_;
    std::int64_t timerNumber = 1;

    IntentResult perform() const;
};

//! "予定を足す": the parameters of the other kind are ignored.
struct AddScheduleIntent {
    std::string orbel;
    ScheduleKindEnum kind = ScheduleKindEnum::daily;
    std::int64_t hour = 7;
    std::int64_t minute = 0;
    bool weekdays = false;
    std::int64_t every = 60;
    std::int64_t from = 9;
    std::int64_t to = 18;

    IntentResult perform() const;
};

//! The event argument an event gets for `value`.
std::int64_t eventArgument(std::int64_t event, std::int64_t value);

//! The argument byte of the rule's action.
std::int64_t actionArgument(const AddRuleIntent &intent);

} // namespace Shortcuts
