/*
 * Accumulates horizontal scroll travel over one gesture in acc_ and reports its direction once per
 * gesture, guarded by fired_.
 */
#include "views/components/swipecatcherrule.h"

#include <cmath>

using Phase = ScrollInput::Phase;

SwipeCatcherRule::Result SwipeCatcherRule::scroll(const ScrollInput &in, bool inside)
{
    if (!inside)
        return {};
    if (in.phase == Phase::Began)
        reset();
    if (in.mostlyVertical()) {
        if (in.phase == Phase::Ended)
            reset();
        return {};
    }
    if (in.momentum)
        return {.swallow = true, .report = std::nullopt};
    Result result{.swallow = true, .report = std::nullopt};
    // Example: two trackpad events of −30 points make acc_ −60, which is past 55, so the report is
    // true (forward). Each wheel line adds 10.
    acc_ += in.delta.x() * (in.precise ? 1 : pointsPerLine);
    if (!fired_ && std::abs(acc_) > reportDistance) {
        fired_ = true;
        result.report = acc_ < 0;
    }
    if (in.phase == Phase::Ended)
        reset();
    return result;
}

SwipeCatcherRule::Result SwipeCatcherRule::swipe(double deltaX, bool inside)
{
    if (!inside)
        return {};
    Result result{.swallow = true, .report = std::nullopt};
    if (deltaX != 0)
        result.report = deltaX < 0;
    return result;
}

void SwipeCatcherRule::reset()
{
    acc_ = 0;
    fired_ = false;
}
