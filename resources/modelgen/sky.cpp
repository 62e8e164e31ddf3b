#include "sky.h"

#include <algorithm>
#include <cmath>

namespace ModelGen {
namespace {

double linear(double s) { return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4); }

// One RGBE pixel of a grey value.
void putGrey(std::string &out, double value)
{
    int exponent = 0;
    const double mantissa = std::frexp(value, &exponent); // value = mantissa * 2^exponent, mantissa in [0.5, 1)
    const auto m = static_cast<char>(std::clamp(static_cast<int>(mantissa * 256.0), 0, 255));
    out += {m, m, m, static_cast<char>(exponent + 128)};
}

} // namespace

std::string skyHdr()
{
    constexpr int width = 64, height = 32;
    std::string out = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(height) + " +X " +
                      std::to_string(width) + "\n";
    for (int row = 0; row < height; ++row) {
        // The gradient is drawn in sRGB, as an image would be, and stored linear.
        const double level = 1.0 - 0.45 * (row + 0.5) / height;
        for (int column = 0; column < width; ++column)
            putGrey(out, linear(level));
    }
    return out;
}

} // namespace ModelGen
