#include "device/nearest.h"

#include <algorithm>
#include <cstdlib>

namespace Qm {

std::size_t nearestIndex(std::int64_t value, std::span<const std::int64_t> candidates, Tie tie)
{
    // Beyond the candidates' range the nearest is the end on that side, so
    // clamping first changes no result and keeps every difference in range.
    const auto [low, high] = std::minmax_element(candidates.begin(), candidates.end());
    const std::int64_t v = std::clamp(value, *low, *high);
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const std::int64_t distance = std::abs(candidates[i] - v);
        const std::int64_t bestDistance = std::abs(candidates[best] - v);
        if (distance < bestDistance || (tie == Tie::later && distance == bestDistance))
            best = i;
    }
    return best;
}

} // namespace Qm
