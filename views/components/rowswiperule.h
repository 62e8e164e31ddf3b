#pragma once
// What a row's swipe reader does with each event: a gesture that began over
// the row, mostly sideways, belongs to that row until it ends. Each of its
// events moves the row (a positive delta toward the trailing side, following
// the fingers whatever the scrolling direction setting) and its end is
// reported. Every other gesture passes on, so a vertical one scrolls the list.

#include "views/components/scrollinput.h"

#include <optional>

class RowSwipeRule {
public:
    //! A wheel's line moves the row this many points.
    static constexpr double pointsPerLine = 8;

    struct Move {
        double delta;
        bool ended;
    };
    struct Result {
        bool swallow = false;
        std::optional<Move> move;
    };

    //! A scroll event; `inside`: it lies over the row.
    Result scroll(const ScrollInput &in, bool inside);
    bool claimed() const { return horizontal_; }

private:
    bool horizontal_ = false;
    bool deciding_ = false; //!< began without motion: the first motion decides
};
