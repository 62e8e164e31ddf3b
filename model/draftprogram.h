#pragma once
// The device program of a wearable or Pomo draft: its rules and schedules
// under the low 8 bits of its version, with no clock and no quiet hours.
// The try-out panel, the template listing and the Shortcuts actions share it.

#include "device/program.h"
#include "device/qmcodec.h"
#include "model/draft.h"

#include <optional>

//! The program of the draft's rules2 and schedules.
Program programOf(const Draft &d);

//! Qm::encode of programOf(d); nothing when the codec refuses it.
std::optional<Qm::Bytes> programBytes(const Draft &d);
