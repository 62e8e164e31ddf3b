/*
 * Maps raw text to a Target and lists all targets, using the names table whose positions match the
 * enum values.
 */
#include "model/target.h"

std::optional<Target> Target::fromRaw(std::string_view raw)
{
    // The names table is in enum order, so the matching position is also the enum value.
    for (int i = 0; i < count; ++i)
        if (names[static_cast<size_t>(i)].raw == raw)
            return Target(static_cast<Value>(i));
    return std::nullopt;
}

const std::array<Target, Target::count> &Target::all()
{
    static const std::array<Target, count> targets{shoe, ring, belt, pomo, zunt, tov, glm, snv};
    return targets;
}

