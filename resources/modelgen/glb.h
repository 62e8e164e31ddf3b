#pragma once
// A minimal glTF 2.0 binary (.glb) writer for the generated models: named
// nodes with translations, one mesh primitive per node, metallic-roughness
// materials. The bytes depend only on the input, so every run writes the
// same file.

#include "mesh.h"

#include <optional>
#include <string>
#include <vector>

namespace ModelGen {

struct Material {
    std::string name;
    Vec3 baseColor; //!< linear RGB, as glTF stores it
    double metallic = 0;
    double roughness = 1;
};

struct Node {
    std::string name;
    Vec3 translation{0, 0, 0};
    std::optional<Mesh> mesh;
    int material = 0;
    std::vector<Node> children;
};

struct Model {
    std::vector<Material> materials;
    Node root;
};

//! The .glb bytes of the model.
std::string writeGlb(const Model &model);

} // namespace ModelGen
