#pragma once
// One device schedule: "daily" fires at h:m on the weekdays of `days` (bit 0
// Monday .. bit 6 Sunday, 0 every day); "every" fires each `min` minutes
// between the hours `from` and `to`. Every record carries all seven fields;
// the encoder ignores those of the other kind. Its JSON form is in device/qmjson.h.

#include "support/hashcombine.h"
#include "support/openenum.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

enum class SchedKind { daily, every };
inline constexpr std::array<std::string_view, 2> schedKindNames{"daily", "every"};
constexpr std::span<const std::string_view> rawNames(SchedKind) { return schedKindNames; }

struct Sched {
    using Kind = OpenEnum<SchedKind>;
    Kind kind = SchedKind::daily; //!< another stored text is kept as it is (and fires never)
    std::int64_t h = 7;
    std::int64_t m = 0;
    std::int64_t days = 0;
    std::int64_t min = 60;
    std::int64_t from = 9;
    std::int64_t to = 18;

    bool operator==(const Sched &) const = default;
};

template <>
struct std::hash<Sched> {
    std::size_t operator()(const Sched &sched) const noexcept
    {
        return hashCombined(std::hash<Sched::Kind>{}(sched.kind),
                            {sched.h, sched.m, sched.days, sched.min, sched.from, sched.to});
    }
};
