/*
 * Checks Qm::nearestIndex, which returns the position of the candidate closest to a value, with
 * the Tie argument choosing between two equally close candidates; ties, an exact hit and both
 * int64 extremes are tried.
 */
#include "device/nearest.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

// The distance from kMin to 10 does not fit in int64_t, so the rows using these check that the
// ends still map to the first and last candidates.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(NearestIndex, TiesGoTheAskedWayAndExtremesAreSafe)
{
    constexpr std::array<std::int64_t, 3> candidates{10, 20, 40};
    struct Case {
        std::int64_t value;
        Qm::Tie tie;
        std::size_t index;
    };
    for (const Case &c : {
             Case{15, Qm::Tie::earlier, 0}, Case{15, Qm::Tie::later, 1}, Case{16, Qm::Tie::earlier, 1},
             Case{30, Qm::Tie::earlier, 1}, Case{30, Qm::Tie::later, 2}, Case{20, Qm::Tie::later, 1},
             Case{kMin, Qm::Tie::earlier, 0}, Case{kMin, Qm::Tie::later, 0}, Case{kMax, Qm::Tie::earlier, 2},
             Case{kMax, Qm::Tie::later, 2},
         })
        EXPECT_EQ(Qm::nearestIndex(c.value, candidates, c.tie), c.index) << c.value;
}

} // namespace
