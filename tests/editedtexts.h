#pragma once
// Random edits of small texts, for tests that two readers agree on whatever
// comes in: each round takes the next seed text and replaces, inserts or
// deletes one to three characters drawn from an alphabet.

#include <cstddef>
#include <random>
#include <string>
#include <vector>

//! Calls `each(text)` for `rounds` edited texts, the same ones for the same
//! `seed`, until it returns false.
template <typename Each>
void eachEditedText(const std::vector<std::string> &seeds, const std::string &alphabet, int rounds,
                    unsigned seed, Each each)
{
    std::mt19937 random(seed);
    for (int round = 0; round < rounds; ++round) {
        std::string text = seeds[static_cast<std::size_t>(round) % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0: text[at] = c; break;
            case 1: text.insert(at, 1, c); break;
            default: text.erase(at, 1); break;
            }
        }
        if (!each(text))
            return;
    }
}
