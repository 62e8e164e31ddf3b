#pragma once
// What the swipe catcher does with each event over its area: one report per
// gesture of a horizontal swipe's direction, made when the gesture's
// horizontal travel first exceeds 55 points. Mostly vertical motion passes on
// (to a scroll view below); the coasting after the fingers lifted is
// swallowed and not counted.

#include "views/components/scrollinput.h"

#include <optional>

class SwipeCatcherRule {
public:
    static constexpr double reportDistance = 55;
    //! A wheel's line counts as this many points.
    static constexpr double pointsPerLine = 10;

    struct Result {
        bool swallow = false;
        //! A report: true when the motion went toward negative x (forward).
        std::optional<bool> report;
    };

    //! A scroll event; `inside`: it lies over the catcher's area.
    Result scroll(const ScrollInput &in, bool inside);
    //! A platform swipe gesture with its horizontal step.
    Result swipe(double deltaX, bool inside);

    double travel() const { return acc_; }

private:
    void reset();

    double acc_ = 0;
    bool fired_ = false;
};
