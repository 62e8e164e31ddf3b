/*
 * Builds what one schedule row shows and applies each schedule edit to the Draft in place. Every
 * edit first looks up its schedule through schedAt, so an index outside the list makes it return
 * false with nothing changed.
 */
#include "views/editors/schedrow.h"

#include "device/qmproblems.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace SchedRow {
namespace {

Sched *schedAt(Draft &d, std::int64_t i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= d.schedules.size())
        return nullptr;
    return &d.schedules[static_cast<std::size_t>(i)];
}

template <typename Field>
bool setField(Draft &d, std::int64_t i, Field Sched::*field, Field value)
{
    Sched *sched = schedAt(d, i);
    if (sched)
        sched->*field = value;
    return sched != nullptr;
}

// Pads to two digits with %02lld: 5 gives "05", while 123 stays "123". The 24 bytes hold any long
// long, including its sign.
std::string twoDigits(std::int64_t n)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
    return text;
}

} // namespace

View view(const Draft &d, std::size_t i)
{
    View row;
    row.number = static_cast<std::int64_t>(i) + 1;
    // at() throws std::out_of_range for a bad i.
    row.sched = d.schedules.at(i);
    row.daily = row.sched.kind.is(SchedKind::daily);
    row.minutes = minuteChoices(row.sched.m);
    row.intervals = intervalChoices(row.sched.min);
    // Bit n of days sets day n: days 5 (binary 101) turns on entries 0 and 2.
    for (std::size_t n = 0; n < row.dayOn.size(); ++n)
        row.dayOn[n] = (row.sched.days >> n & 1) != 0;
    return row;
}

Choices kinds() { return {{"毎日", 0}, {"くり返し", 1}}; }

Choices hours()
{
    Choices choices;
    for (std::int64_t h = 0; h < 24; ++h)
        choices.push_back({std::to_string(h), h});
    return choices;
}

Choices windowHours()
{
    Choices choices;
    for (std::int64_t h = 0; h < 24; ++h)
        choices.push_back({std::to_string(h) + " 時", h});
    return choices;
}

Choices minuteChoices(std::int64_t stored)
{
    // Seeding the set with the stored minute keeps an off-grid value selectable. A stored 7 yields
    // 00, 05, 07, 10 … 55, while a stored 10 adds nothing new.
    std::set<std::int64_t> values{stored};
    for (std::int64_t m = 0; m < 60; m += 5)
        values.insert(m);
    Choices choices;
    for (const std::int64_t m : values)
        choices.push_back({twoDigits(m), m});
    return choices;
}

Choices intervalChoices(std::int64_t stored)
{
    std::set<std::int64_t> values(everyChoices.begin(), everyChoices.end());
    values.insert(stored);
    Choices choices;
    for (const std::int64_t min : values)
        choices.push_back({std::to_string(min) + " 分", min});
    return choices;
}

bool setKind(Draft &d, std::int64_t i, SchedKind kind) { return setField(d, i, &Sched::kind, Sched::Kind(kind)); }
bool setHour(Draft &d, std::int64_t i, std::int64_t h) { return setField(d, i, &Sched::h, h); }
bool setMinute(Draft &d, std::int64_t i, std::int64_t m) { return setField(d, i, &Sched::m, m); }
bool setInterval(Draft &d, std::int64_t i, std::int64_t min) { return setField(d, i, &Sched::min, min); }
bool setFrom(Draft &d, std::int64_t i, std::int64_t from) { return setField(d, i, &Sched::from, from); }
bool setTo(Draft &d, std::int64_t i, std::int64_t to) { return setField(d, i, &Sched::to, to); }

bool toggleDay(Draft &d, std::int64_t i, std::int64_t n)
{
    Sched *sched = schedAt(d, i);
    if (!sched || n < 0 || n > 6)
        return false;
    // XOR flips only bit n. n is checked against 0..6 first, so the shift stays within the seven
    // weekday bits.
    sched->days ^= std::int64_t{1} << n;
    return true;
}

bool remove(Draft &d, std::int64_t i)
{
    if (!schedAt(d, i))
        return false;
    // Rules name schedules by position counted from 1, so index 1 is number 2. Removing it sets
    // rules naming 2 to 0, moves those naming 3 to 2, and leaves those naming 1 alone. Rules with
    // other event kinds keep their evArg.
    const std::int64_t removed = i + 1;
    d.schedules.erase(d.schedules.begin() + i);
    for (Rule2 &rule : d.rules2) {
        if (Qm::argKind(rule.ev) != Qm::ArgKind::Schedule)
            continue;
        if (rule.evArg == removed)
            rule.evArg = 0;
        else if (rule.evArg > removed)
            rule.evArg -= 1;
    }
    return true;
}

} // namespace SchedRow
