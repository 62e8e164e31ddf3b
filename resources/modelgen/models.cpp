/*
 * Defines the shoe, belt and ring models as node trees of meshed parts. Each model lists its
 * materials first, and each part refers to one of them by its place in that list. Parts come from
 * roundedBox, band, or a custom surface given to sampleSurface. Several small pieces are merged
 * with Mesh::append into a single part.
 */
#include "models.h"

#include <cmath>
#include <numbers>

namespace ModelGen {
namespace {

constexpr double pi = std::numbers::pi;

double spow(double value, double exponent) { return std::copysign(std::pow(std::fabs(value), exponent), value); }

// sRGB levels as the linear values glTF stores.
Vec3 srgb(int r, int g, int b)
{
    // The standard sRGB decoding curve: level 255 gives 1, and level 58 gives about 0.042.
    auto linear = [](int c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return {linear(r), linear(g), linear(b)};
}

// Builds a leaf node holding one mesh. `at` becomes the node's translation, so the vertices
// themselves are not moved.
Node part(const std::string &name, Mesh mesh, int material, Vec3 at = {0, 0, 0})
{
    Node node;
    node.name = name;
    node.mesh = std::move(mesh);
    node.material = material;
    node.translation = at;
    return node;
}

// The height of the shoe's upper above the sole, rising from toe (+x) to heel.
double upperHeight(double x) { return 0.30 + 0.62 * std::pow(std::clamp((1.35 - x) / 2.7, 0.0, 1.0), 1.7); }

} // namespace

Model shoe()
{
    Model model;
    model.materials = {{"Knit", srgb(58, 120, 214), 0, 0.8},
                       {"Sole", srgb(244, 244, 240), 0, 0.6},
                       {"Lining", srgb(38, 40, 48), 0, 0.9},
                       {"Lace", srgb(250, 250, 250), 0, 0.7}};
    constexpr double soleTop = 0.24;
    // The upper: a boxy superellipsoid whose top follows the toe-to-heel rise.
    const Surface upper = [](double u, double v) {
        const double theta = u * 2 * pi;
        const double phi = -pi / 2 + v * pi;
        // Both poles sit at x = -0.05, the centre that the other points use, so sampleSurface
        // meets exact points there. The bottom pole sits 0.02 below the sole top.
        if (v == 0.0 || v == 1.0)
            return Vec3{-0.05, v == 0.0 ? soleTop - 0.02 : soleTop + upperHeight(-0.05), 0};
        const double r = 0.45;
        const double x = -0.05 + 1.32 * spow(std::cos(phi), r) * spow(std::cos(theta), 0.6);
        const double z = -0.47 * spow(std::cos(phi), r) * spow(std::sin(theta), 0.6);
        const double s = spow(std::sin(phi), r);
        // Points above the middle rise by upperHeight at their own x, so the top slopes from 0.92
        // at the heel end to about 0.30 at the toe. Points below the middle sink at most 0.02 into
        // the sole.
        const double y = soleTop + (s >= 0 ? s * upperHeight(x) : s * 0.02);
        return Vec3{x, y, z};
    };
    Node shoe;
    shoe.name = "Shoe";
    shoe.children.push_back(part("Sole", roundedBox({-0.03, 0.12, 0}, {1.42, 0.13, 0.5}, 0.5), 1));
    shoe.children.push_back(part("Upper", sampleSurface(upper, 96, 48, true, false), 0));
    const double collarX = -0.78;
    shoe.children.push_back(
        part("Collar", roundedBox({collarX, soleTop + upperHeight(collarX) - 0.01, 0}, {0.4, 0.035, 0.3}, 0.9), 2));
    Mesh laces;
    // Four lace bars at x = 0.05, 0.25, 0.45 and 0.65, each set on the upper's top at its x, are
    // merged into one mesh and so into one node.
    for (int i = 0; i < 4; ++i) {
        const double x = 0.05 + 0.2 * i;
        laces.append(roundedBox({x, soleTop + upperHeight(x) + 0.005, 0}, {0.045, 0.03, 0.25}, 0.5, 12));
    }
    shoe.children.push_back(part("Laces", laces, 3));
    model.root = shoe;
    return model;
}

Model belt()
{
    Model model;
    model.materials = {{"Leather", srgb(122, 74, 38), 0, 0.55}, {"Steel", srgb(214, 216, 220), 1, 0.25}};
    constexpr double a = 1.25, b = 0.85; // the loop's half axes
    const Surface strap = [](double u, double v) {
        const double theta = u * 2 * pi;
        const double phi = v * 2 * pi;
        const double out = 0.035 * spow(std::cos(phi), 0.3);
        return Vec3{(a + out) * std::cos(theta), 0.2 * spow(std::sin(phi), 0.3), -(b + out) * std::sin(theta)};
    };
    Node belt;
    belt.name = "Belt";
    Mesh leather = sampleSurface(strap, 128, 24, true, true);
    // The tongue is part of the leather mesh, so it shares the strap's material.
    leather.append(roundedBox({0.42, 0, b + 0.06}, {0.36, 0.185, 0.022}, 0.3, 12)); // the tongue over the buckle
    belt.children.push_back(part("Strap", leather, 0));
    Mesh buckle;
    const double w = 0.27, h = 0.28, t = 0.035, z = b + 0.1;
    // Two horizontal bars at y = ±h and two upright ones at x = ±w make the frame, set 0.1 beyond
    // the loop's z half axis b.
    buckle.append(roundedBox({0, h, z}, {w, t, t}, 0.6, 12));
    buckle.append(roundedBox({0, -h, z}, {w, t, t}, 0.6, 12));
    buckle.append(roundedBox({-w, 0, z}, {t, h, t}, 0.6, 12));
    buckle.append(roundedBox({w, 0, z}, {t, h, t}, 0.6, 12));
    buckle.append(roundedBox({-0.02, 0, z + 0.02}, {0.24, 0.022, 0.022}, 0.6, 12)); // the prong
    belt.children.push_back(part("Buckle", buckle, 1));
    model.root = belt;
    return model;
}

Model ring()
{
    Model model;
    model.materials = {{"Titanium", srgb(150, 152, 158), 1, 0.3}, {"Dock", srgb(236, 236, 238), 0, 0.5}};
    Node ring;
    ring.name = "Ring";
    // The shell spans y from -0.24 to 0.44. The charger, moved down by its node, spans -0.72 to
    // -0.28, which leaves a 0.04 gap.
    ring.children.push_back(part("Shell", band(1.0, 0.13, 0.34, 0.45), 0, {0, 0.1, 0}));
    ring.children.push_back(part("Charger", roundedBox({0, 0, 0}, {1.5, 0.22, 1.5}, 0.45), 1, {0, -0.5, 0}));
    model.root = ring;
    return model;
}

} // namespace ModelGen
