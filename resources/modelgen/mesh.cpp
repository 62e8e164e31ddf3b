/*
 * Builds triangle meshes by sampling a parametric surface on a u, v grid. sampleSurface evaluates
 * the surface at each grid point. It takes each normal from the cross product of two
 * finite-difference derivatives there, and joins neighbouring points into two triangles per cell,
 * dropping triangles that collapse at a pole. roundedBox and band supply superellipse surfaces
 * built with spow. The other functions combine or move finished meshes.
 */
#include "mesh.h"

#include <cmath>
#include <numbers>

namespace ModelGen {
namespace {

Vec3 sub(const Vec3 &a, const Vec3 &b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Vec3 cross(const Vec3 &a, const Vec3 &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double length(const Vec3 &a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

Vec3 normalised(const Vec3 &a)
{
    const double l = length(a);
    return {a[0] / l, a[1] / l, a[2] / l};
}

// A signed power keeps the superellipse's quadrant.
double spow(double value, double exponent)
{
    return std::copysign(std::pow(std::fabs(value), exponent), value);
}

// The derivative along one parameter, one-sided at an open edge.
Vec3 derivative(const Surface &s, double u, double v, bool alongU, bool wraps)
{
    // A central difference of width 2h, clamped to [0, 1] where the direction does not wrap; a
    // wrapped direction may ask the surface for a parameter just outside [0, 1]. The difference is
    // not divided by its width, because only its direction is used.
    constexpr double h = 1e-4;
    double a = (alongU ? u : v) - h;
    double b = (alongU ? u : v) + h;
    if (!wraps) {
        a = std::max(a, 0.0);
        b = std::min(b, 1.0);
    }
    const Vec3 p = alongU ? s(a, v) : s(u, a);
    const Vec3 q = alongU ? s(b, v) : s(u, b);
    return sub(q, p);
}

// The outward normal; at a pole, where one derivative vanishes, it is taken a
// little way off the pole, which points the same way on a smooth surface.
Vec3 normalAt(const Surface &s, double u, double v, bool uWraps, bool vWraps, bool flip)
{
    // At a pole the u derivative vanishes, so the first try fails there and v + 0.001 is used. At
    // v = 1 the clamp makes that try 1 again, so 0.999 follows. If every try fails, the normal
    // points straight up.
    for (double nudge : {0.0, 1e-3, -1e-3}) {
        const double vv = std::clamp(v + nudge, 0.0, 1.0);
        const Vec3 n = cross(derivative(s, u, vv, true, uWraps), derivative(s, u, vv, false, vWraps));
        if (length(n) > 1e-14)
            return normalised(flip ? Vec3{-n[0], -n[1], -n[2]} : n);
    }
    return {0, 1, 0};
}

} // namespace

void Mesh::append(const Mesh &other)
{
    // Indices of `other` are shifted by this mesh's old vertex count: with 10 vertices already
    // here, other's index 0 becomes 10.
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    for (std::uint32_t i : other.indices)
        indices.push_back(base + i);
}

Mesh sampleSurface(const Surface &surface, int uSteps, int vSteps, bool uWraps, bool vWraps, bool flip)
{
    Mesh mesh;
    // A wrapped direction has no repeated last row. With uSteps = 4 it samples u = 0, 0.25, 0.5
    // and 0.75, and the modulo in index() maps cell 3's far edge, i = 4, back to 0.
    const int uPoints = uWraps ? uSteps : uSteps + 1;
    const int vPoints = vWraps ? vSteps : vSteps + 1;
    for (int i = 0; i < uPoints; ++i) {
        for (int j = 0; j < vPoints; ++j) {
            const double u = double(i) / uSteps;
            const double v = double(j) / vSteps;
            mesh.positions.push_back(surface(u, v));
            mesh.normals.push_back(normalAt(surface, u, v, uWraps, vWraps, flip));
        }
    }
    auto index = [&](int i, int j) {
        return static_cast<std::uint32_t>((i % uPoints) * vPoints + (j % vPoints));
    };
    for (int i = 0; i < uSteps; ++i) {
        for (int j = 0; j < vSteps; ++j) {
            // a, b, c and d go round the cell. A surface that returns one fixed point at a pole,
            // as roundedBox does, gives exactly equal corners there, so exact comparison finds the
            // collapsed edge.
            const std::uint32_t a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1), d = index(i, j + 1);
            // Quads that collapse at a pole would give zero-area triangles: keep the real one.
            const bool ab = mesh.positions[a] == mesh.positions[b];
            const bool cd = mesh.positions[c] == mesh.positions[d];
            const std::array<std::array<std::uint32_t, 3>, 2> triangles{{{a, b, c}, {a, c, d}}};
            for (int t = 0; t < 2; ++t) {
                if ((t == 0 && ab) || (t == 1 && cd))
                    continue;
                auto tri = triangles[t];
                if (flip)
                    std::swap(tri[1], tri[2]);
                mesh.indices.insert(mesh.indices.end(), tri.begin(), tri.end());
            }
        }
    }
    return mesh;
}

Mesh roundedBox(const Vec3 &centre, const Vec3 &half, double roundness, int steps)
{
    constexpr double pi = std::numbers::pi;
    const Surface s = [=](double u, double v) {
        const double theta = u * 2 * pi;  // around the y axis
        const double phi = -pi / 2 + v * pi; // bottom to top
        const double cp = spow(std::cos(phi), roundness);
        // Exact poles keep the collapsed quads recognisable.
        if (v == 0.0 || v == 1.0)
            return Vec3{centre[0], centre[1] + (v == 0.0 ? -half[1] : half[1]), centre[2]};
        return Vec3{centre[0] + half[0] * cp * spow(std::cos(theta), roundness),
                    centre[1] + half[1] * spow(std::sin(phi), roundness),
                    centre[2] - half[2] * cp * spow(std::sin(theta), roundness)};
    };
    // u goes around with twice as many steps as v takes from pole to pole, so the default of 24
    // gives 48 × 25 vertices.
    return sampleSurface(s, steps * 2, steps, true, false);
}

Mesh band(double major, double radial, double axial, double roundness, int around, int across)
{
    constexpr double pi = std::numbers::pi;
    const Surface s = [=](double u, double v) {
        const double theta = u * 2 * pi;
        const double phi = v * 2 * pi;
        const double r = major + radial * spow(std::cos(phi), roundness);
        return Vec3{r * std::cos(theta), axial * spow(std::sin(phi), roundness), -r * std::sin(theta)};
    };
    // Both directions wrap, so the default 96 × 24 steps give 2304 vertices and no seam
    // duplicates.
    return sampleSurface(s, around, across, true, true);
}

// Normals are left as they are, since a shift does not change directions.
void translate(Mesh &mesh, const Vec3 &offset)
{
    for (Vec3 &p : mesh.positions)
        p = {p[0] + offset[0], p[1] + offset[1], p[2] + offset[2]};
}

void rotateX(Mesh &mesh, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    // The same turn applies to the normals, which keeps them unit length.
    auto turn = [&](Vec3 &p) { p = {p[0], c * p[1] - s * p[2], s * p[1] + c * p[2]}; };
    for (Vec3 &p : mesh.positions)
        turn(p);
    for (Vec3 &n : mesh.normals)
        turn(n);
}

} // namespace ModelGen
