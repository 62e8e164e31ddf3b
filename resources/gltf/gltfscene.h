#pragma once
// Reads what the application needs of a glTF 2.0 binary (.glb): the node
// tree with names and transforms, and the bounds of each node's mesh from
// its accessors' min and max. No geometry is decoded.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Gltf {

using Vec3 = std::array<double, 3>;
//! Column-major 4×4, as glTF stores a node's matrix.
using Matrix = std::array<double, 16>;

struct Box {
    Vec3 min;
    Vec3 max;
};

struct Node {
    std::string name;
    Matrix local;             //!< the node's transform in its parent's space
    std::vector<int> children;
    std::optional<Box> mesh;  //!< the bounds of its own mesh, in its own space
    int parent = -1;
};

struct Scene {
    std::vector<Node> nodes;
    std::vector<int> roots; //!< the nodes of the default scene
};

//! The scene of a .glb file; nothing when the bytes are not a readable glTF 2.0 binary.
std::optional<Scene> readGlb(std::string_view bytes, std::string *error = nullptr);

Matrix identity();
Matrix multiply(const Matrix &a, const Matrix &b);
Vec3 transformPoint(const Matrix &m, const Vec3 &p);

} // namespace Gltf
