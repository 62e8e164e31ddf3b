#pragma once
// The editor of a rule's action argument byte: which editor an action gets,
// the entries of its pickers, and the byte each edit writes. Every write
// starts from the byte as it is stored at that moment, so an edit never
// brings back a value from an older drawing of the row.

#include "views/editors/choice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ArgEditor {

enum class Kind { None, Light, Vibrate, Epaper, TimerStart, Sound, TimerStop, Quiet, Notify, NfcState, Mode };

Kind kindOf(std::int64_t act);
//! The QML name of the editor: "light", "vibrate", ..., "" for none.
std::string kindName(Kind kind);

// Picker entries.
Choices lightPatterns();
Choices lightDurations();
Choices vibPatterns();
//! Timer numbers 1..4.
Choices timerNumbers();
//! Every entry of Qm::timerChoices as "m 分", and a last "-" for 0 when the stored minutes are 0.
Choices timerMinutes(std::int64_t arg);
//! "全部" for 0, then 1..4.
Choices timerStops();
Choices quietChoices();
Choices notifyChoices();
Choices modeChoices();

//! The faces the e-paper editor offers: 5 when a ring is among the devices, else 9.
std::int64_t faceCount(const std::vector<std::string> &devices);

//! value + delta (a step of ±1), kept inside low..high; a stored value outside
//! the range comes back to its nearer end.
std::int64_t stepped(std::int64_t value, std::int64_t delta, std::int64_t low, std::int64_t high);

// The byte after an edit of one field; the other fields as `arg` holds them.
std::int64_t withLightColour(std::int64_t arg, std::int64_t colour);
std::int64_t withLightPattern(std::int64_t arg, std::int64_t pattern);
std::int64_t withLightDuration(std::int64_t arg, std::int64_t duration);
std::int64_t withVibPattern(std::int64_t arg, std::int64_t pattern);
//! The count kept within 1..31.
std::int64_t withVibCount(std::int64_t arg, std::int64_t count);
//! The minutes as read, or 1 when those are 0.
std::int64_t withTimerNumber(std::int64_t arg, std::int64_t number);
std::int64_t withTimerMinutes(std::int64_t arg, std::int64_t minutes);

} // namespace ArgEditor
