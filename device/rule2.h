#pragma once
// One device rule: when event `ev` (with its argument `evArg`) happens and
// condition `cond` holds, the device performs action `act` with its packed
// argument byte `arg`. Values are kept as given; validation lives in Qm::problems.
// Its JSON form is in device/qmjson.h.

#include "support/hashcombine.h"

#include <cstddef>
#include <cstdint>
#include <functional>

struct Rule2 {
    std::int64_t ev = 0;
    std::int64_t evArg = 0;
    std::int64_t cond = 0;
    std::int64_t act = 0;
    std::int64_t arg = 0;

    bool operator==(const Rule2 &) const = default;
};

template <>
struct std::hash<Rule2> {
    std::size_t operator()(const Rule2 &rule) const noexcept
    {
        return hashCombined(0, {rule.ev, rule.evArg, rule.cond, rule.act, rule.arg});
    }
};
