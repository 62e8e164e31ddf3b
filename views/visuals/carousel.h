#pragma once
// The rules of the target carousel: where each card sits and how it looks
// for its distance from the selected card, the chevrons' opacities, and
// which moves are allowed. The carousel does not wrap around.

#include "model/target.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Carousel {

//! The card's edge for a stage height: h × 0.86, at most 260 points.
double cardSize(double stageHeight);
//! The distance between neighbouring card positions: the card size × 0.98.
double step(double cardSize);

struct CardLook {
    double scale;
    double opacity;
    double blur;   //!< radius in points
    double offset; //!< horizontal, from the stage's centre
    int z;         //!< stacking order: the selected card above the others
};

//! The look of a card `d` places from the selected one (d = its index − the current index).
CardLook cardLook(std::int64_t d, double step);
//! The horizontal offset from the stage's centre of a card at `place`, which
//! is its distance from the selected card, fractional while a move slides it.
double offset(double place, double step);

//! The position of `selected` in `all`; 0 when it is not there.
int currentIndex(Target selected, const std::vector<Target> &all);

struct Chevrons {
    double left;
    double right;
};
//! Full opacity where a move that way is possible, 0.3 where it is not;
//! dimmed chevrons stay clickable.
Chevrons chevrons(Target selected, const std::vector<Target> &all);

//! Where a move by `delta` from `current` lands among `count` cards;
//! nothing when it would leave the list. A move by 0 is a move.
std::optional<int> go(int current, std::int64_t delta, int count);

} // namespace Carousel
