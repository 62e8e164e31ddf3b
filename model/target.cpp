#include "model/target.h"

namespace {

struct TargetNames {
    std::string_view raw;
    std::string_view title;
};

constexpr std::array<TargetNames, Target::count> names{{
    {"shoe", "VoZivuz"},
    {"ring", "ZiZuva"},
    {"belt", "DeDeza"},
    {"pomo", "Pomo"},
    {"zunt", "Zuntrak"},
    {"tov", "Tovarine"},
    {"glm", "Glimmarel"},
    {"snv", "Sonavel"},
}};

} // namespace

std::optional<Target> Target::fromRaw(std::string_view raw)
{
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

std::string_view Target::raw() const { return names[static_cast<size_t>(value_)].raw; }

std::string_view Target::title() const { return names[static_cast<size_t>(value_)].title; }
