#pragma once
// Hashing of records field by field: equal sequences of values hash equally.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>

//! `seed` with the hashes of `fields` mixed in, in order.
inline std::size_t hashCombined(std::size_t seed, std::initializer_list<std::int64_t> fields)
{
    for (std::int64_t field : fields)
        seed ^= std::hash<std::int64_t>{}(field) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}
