#pragma once
// The application's own picture of the e-paper faces: how dark each cell of
// a face is, and the paper grey of a darkness level. The face swatch of the
// e-paper editor and the drawn device of the try-out panel share it.

#include <cstdint>

namespace FaceLevels {

struct Grey {
    double red, green, blue;
    bool operator==(const Grey &) const = default;
};

//! Level 0 (light) .. 1 (dark) as a slightly warm paper tone: g = 0.95 − 0.8 × level,
//! red = green = g, blue = 0.97 × g.
Grey paper(double level);

//! The level of cell (x, r) of `face`, where n is the last column index (the
//! ramp of face 5 runs x / n): white..black 0..4, gradient 5, stripes 6, diagonal
//! dots 7, checker 8, and 0 for every other face.
double cell(std::int64_t face, std::int64_t x, std::int64_t r, std::int64_t n);

//! The ring's face disc: the face clamped to 0..4, in quarters.
double ringDisc(std::int64_t face);

//! The sideways offset of a vibrating device at time t (seconds): up to 3 points
//! at full amplitude (255), none at 0.
double jitter(std::int64_t vib, double t);

} // namespace FaceLevels
