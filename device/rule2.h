#pragma once
// One device rule: when event `ev` (with its argument `evArg`) happens and
// condition `cond` holds, the device performs action `act` with its packed
// argument byte `arg`. Values are kept as given; validation lives in Qm::problems.

#include "support/jsonnumber.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

struct Rule2 {
    std::int64_t ev = 0;
    std::int64_t evArg = 0;
    std::int64_t cond = 0;
    std::int64_t act = 0;
    std::int64_t arg = 0;

    bool operator==(const Rule2 &) const = default;

    //! Strict decoding: all five keys must hold whole numbers; other keys are ignored.
    template <typename BasicJson>
    static std::optional<Rule2> fromJson(const BasicJson &json);
};

//! Writes the five keys "ev", "evArg", "cond", "act", "arg" (in that order for ordered_json).
template <typename BasicJson>
void to_json(BasicJson &json, const Rule2 &rule)
{
    json = BasicJson::object();
    json["ev"] = rule.ev;
    json["evArg"] = rule.evArg;
    json["cond"] = rule.cond;
    json["act"] = rule.act;
    json["arg"] = rule.arg;
}

template <typename BasicJson>
std::optional<Rule2> Rule2::fromJson(const BasicJson &json)
{
    if (!json.is_object())
        return std::nullopt;
    Rule2 rule;
    for (auto [key, field] : {std::pair{"ev", &Rule2::ev}, std::pair{"evArg", &Rule2::evArg},
                              std::pair{"cond", &Rule2::cond}, std::pair{"act", &Rule2::act},
                              std::pair{"arg", &Rule2::arg}}) {
        const auto found = json.find(key);
        if (found == json.end())
            return std::nullopt;
        const auto value = JsonNumber::strictInt(*found);
        if (!value)
            return std::nullopt;
        rule.*field = *value;
    }
    return rule;
}

template <>
struct std::hash<Rule2> {
    std::size_t operator()(const Rule2 &rule) const noexcept
    {
        std::size_t seed = 0;
        for (std::int64_t field : {rule.ev, rule.evArg, rule.cond, rule.act, rule.arg})
            seed ^= std::hash<std::int64_t>{}(field) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};
