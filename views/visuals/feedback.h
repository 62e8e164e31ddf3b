#pragma once
// Haptic feedback. Desktops here have no haptic device, so performing one
// only counts it: the count is what tests read.

#include <array>
#include <cstddef>

namespace Feedback {

enum class Kind { Generic, Alignment, LevelChange };

//! Plays the feedback (counts it).
void perform(Kind kind);
//! How often `kind` was performed in this process.
std::size_t count(Kind kind);

} // namespace Feedback
