#pragma once
// One device schedule: "daily" fires at h:m on the weekdays of `days` (bit 0
// Monday .. bit 6 Sunday, 0 every day); "every" fires each `min` minutes
// between the hours `from` and `to`. Every record carries all seven fields;
// the encoder ignores those of the other kind.

#include "support/jsonnumber.h"
#include "support/openenum.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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

    //! Strict decoding: "kind" a string and the six numbers whole; other keys are ignored.
    template <typename BasicJson>
    static std::optional<Sched> fromJson(const BasicJson &json);
};

//! Writes "kind", "h", "m", "days", "min", "from", "to" (in that order for ordered_json).
template <typename BasicJson>
void to_json(BasicJson &json, const Sched &sched)
{
    json = BasicJson::object();
    json["kind"] = sched.kind;
    json["h"] = sched.h;
    json["m"] = sched.m;
    json["days"] = sched.days;
    json["min"] = sched.min;
    json["from"] = sched.from;
    json["to"] = sched.to;
}

template <typename BasicJson>
std::optional<Sched> Sched::fromJson(const BasicJson &json)
{
    if (!json.is_object())
        return std::nullopt;
    Sched sched;
    const auto kind = json.find("kind");
    if (kind == json.end() || !kind->is_string())
        return std::nullopt;
    sched.kind = kind->template get<std::string>();
    for (auto [key, field] : {std::pair{"h", &Sched::h}, std::pair{"m", &Sched::m},
                              std::pair{"days", &Sched::days}, std::pair{"min", &Sched::min},
                              std::pair{"from", &Sched::from}, std::pair{"to", &Sched::to}}) {
        const auto found = json.find(key);
        if (found == json.end())
            return std::nullopt;
        const auto value = JsonNumber::strictInt(*found);
        if (!value)
            return std::nullopt;
        sched.*field = *value;
    }
    return sched;
}

template <>
struct std::hash<Sched> {
    std::size_t operator()(const Sched &sched) const noexcept
    {
        std::size_t seed = std::hash<Sched::Kind>{}(sched.kind);
        for (std::int64_t field : {sched.h, sched.m, sched.days, sched.min, sched.from, sched.to})
            seed ^= std::hash<std::int64_t>{}(field) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};
