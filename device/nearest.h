#pragma once
// The nearest entry of a table of device numbers (durations, minutes, goals):
// how a value that the device cannot hold is brought to one it can.

#include <cstddef>
#include <cstdint>
#include <span>

namespace Qm {

//! Which of two entries equally near a value is taken.
enum class Tie { earlier, later };

//! The position in `candidates` (not empty) of the value nearest to `value`.
//! Any 64-bit value is safe.
std::size_t nearestIndex(std::int64_t value, std::span<const std::int64_t> candidates, Tie tie = Tie::earlier);

} // namespace Qm
