/*
 * Plain functions for the carousel: the card size and step derived from the stage height, each
 * card's look from its distance to the selected card, the chevron opacities, and bounds-checked
 * moves.
 */
#include "views/visuals/carousel.h"

#include <algorithm>
#include <cstdlib>

namespace Carousel {

// A 200-point stage gives 172; a 400-point stage gives 344, which is capped at 260.
double cardSize(double stageHeight) { return std::min(stageHeight * 0.86, 260.0); }

double step(double size) { return size * 0.98; }

CardLook cardLook(std::int64_t d, double cardStep)
{
    if (d == 0)
        return {1.0, 1.0, 0.0, offset(0, cardStep), 1};
    // Only two neighbours on each side are visible; farther cards are still laid out, shrunk and
    // blurred, but transparent.
    const double opacity = (d >= -2 && d <= 2) ? 0.38 : 0.0;
    return {0.52, opacity, 2.0, offset(static_cast<double>(d), cardStep), 0};
}

double offset(double place, double cardStep) { return cardStep * place * 0.9; }

int currentIndex(Target selected, const std::vector<Target> &all)
{
    const auto found = std::find(all.begin(), all.end(), selected);
    return found == all.end() ? 0 : static_cast<int>(found - all.begin());
}

Chevrons chevrons(Target selected, const std::vector<Target> &all)
{
    const auto found = std::find(all.begin(), all.end(), selected);
    // When the selection is not in the list, currentIndex answers 0. So the left chevron dims, and
    // the right one is bright whenever there are two or more cards.
    const bool canGoBack = found != all.end() && found != all.begin();
    const bool canGoOn = currentIndex(selected, all) < static_cast<int>(all.size()) - 1;
    return {canGoBack ? 1.0 : 0.3, canGoOn ? 1.0 : 0.3};
}

std::optional<int> go(int current, std::int64_t delta, int count)
{
    // Far-off deltas stay far off instead of overflowing.
    if (delta < -static_cast<std::int64_t>(count) || delta > static_cast<std::int64_t>(count))
        return std::nullopt;
    // Current 2, delta −3 among 5 cards gives −1, which is not a place.
    const std::int64_t n = current + delta;
    if (n < 0 || n >= count)
        return std::nullopt;
    return static_cast<int>(n);
}

} // namespace Carousel
