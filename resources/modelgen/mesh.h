#pragma once
// Triangle meshes for the generated models: parametric surfaces sampled on a
// grid, with normals taken from the surface itself so that they stay smooth
// across seams and unit length.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace ModelGen {

using Vec3 = std::array<double, 3>;

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;

    //! Appends `other`, its indices moved past this mesh's vertices.
    void append(const Mesh &other);
};

//! A point of a surface for parameters u and v, each in [0, 1].
using Surface = std::function<Vec3(double u, double v)>;

//! Samples `surface` on (uSteps + 1) × (vSteps + 1) points; a wrapped
//! direction joins its last row to its first. Triangles face outwards when
//! the surface's u × v derivative points outwards; `flip` turns them round.
Mesh sampleSurface(const Surface &surface, int uSteps, int vSteps, bool uWraps, bool vWraps, bool flip = false);

//! A rounded box: a superellipsoid with half sizes `half`, centred on `centre`;
//! `roundness` near 0 gives sharp edges, 1 an ellipsoid.
Mesh roundedBox(const Vec3 &centre, const Vec3 &half, double roundness, int steps = 24);

//! A torus around the y axis: ring radius `major`, and a cross-section of
//! radial half thickness `radial` and axial half width `axial` with the given
//! roundness (1: ellipse, smaller: flatter sides).
Mesh band(double major, double radial, double axial, double roundness, int around = 96, int across = 24);

//! Moves every vertex by `offset`.
void translate(Mesh &mesh, const Vec3 &offset);
//! Turns the mesh by `angle` radians about the x axis.
void rotateX(Mesh &mesh, double angle);

} // namespace ModelGen
