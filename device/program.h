#pragma once
// A device program before encoding or after decoding (format v2 bytes).

#include "device/rule2.h"
#include "device/sched.h"

#include <cstdint>
#include <optional>
#include <vector>

struct Program {
    //! The user's program version; only its low 8 bits reach the device.
    std::int64_t ver = 1;
    //! Device time in minutes since 2026-01-01 00:00, written when present.
    std::optional<std::uint32_t> clock;
    //! Quiet hours [from-hour, to-hour], written when present.
    std::optional<std::vector<std::int64_t>> quiet;
    std::vector<Sched> schedules;
    //! In the order the device tries them.
    std::vector<Rule2> rules;

    bool operator==(const Program &) const = default;
};
