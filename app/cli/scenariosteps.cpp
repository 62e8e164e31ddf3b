/*
 * Packs each step into a fixed-size record whose flag byte marks which optional fields are
 * present. The rare battery and server parts go into a side list that the record points at by
 * index. unpack reverses this, so each step comes back with exactly the optionals it was added
 * with. inOrder sorts the records by time when needed and returns a generator that unpacks one
 * record per call until the list ends.
 */
#include "app/cli/scenariosteps.h"

#include <algorithm>

namespace {

enum Flag : std::uint8_t { hasEv = 1, hasMotion = 2, hasSteps = 4, hasExtra = 8 };

} // namespace

void ScenarioSteps::add(QmCore::Step step)
{
    Packed packed;
    packed.t = step.t;
    packed.arg = step.arg;
    if (step.ev) {
        packed.flags |= hasEv;
        packed.ev = *step.ev;
    }
    if (step.motion) {
        packed.flags |= hasMotion;
        packed.motion = *step.motion;
    }
    if (step.steps) {
        packed.flags |= hasSteps;
        packed.steps = *step.steps;
    }
    if (step.battery || step.server) {
        packed.flags |= hasExtra;
        packed.extra = static_cast<std::uint32_t>(extras_.size());
        // The index is the Extra's position, so the third step to carry extras stores 2.
        extras_.push_back({step.battery, std::move(step.server)});
    }
    packed_.push_back(packed);
}

QmCore::Step ScenarioSteps::unpack(const Packed &packed) const
{
    QmCore::Step step;
    step.t = packed.t;
    step.arg = packed.arg;
    if (packed.flags & hasEv)
        step.ev = packed.ev;
    if (packed.flags & hasMotion)
        step.motion = packed.motion;
    if (packed.flags & hasSteps)
        step.steps = packed.steps;
    if (packed.flags & hasExtra) {
        const Extra &extra = extras_[packed.extra];
        step.battery = extra.battery;
        step.server = extra.server;
    }
    return step;
}

std::vector<QmCore::Step> ScenarioSteps::unpacked() const
{
    std::vector<QmCore::Step> steps;
    steps.reserve(packed_.size());
    for (const Packed &packed : packed_)
        steps.push_back(unpack(packed));
    return steps;
}

QmCore::StepSource ScenarioSteps::inOrder()
{
    const auto earlier = [](const Packed &a, const Packed &b) { return a.t < b.t; };
    // Files list their steps in time order as a rule: then no sorting, and no
    // second list for it.
    if (!std::is_sorted(packed_.begin(), packed_.end(), earlier))
        std::stable_sort(packed_.begin(), packed_.end(), earlier);
    // The generator holds this and reads the list in place, so the ScenarioSteps must outlive it;
    // after sorting, unpacked() also gives the time order.
    return [this, next = std::size_t{0}]() mutable -> std::optional<QmCore::Step> {
        if (next == packed_.size())
            return std::nullopt;
        return unpack(packed_[next++]);
    };
}
