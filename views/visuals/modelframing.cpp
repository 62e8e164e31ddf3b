/*
 * Frames a glTF model for its view from the model's own node tree. Boxes are built bottom up: each
 * node starts from its mesh box, and each child's box reaches its parent by carrying its eight
 * corners through the child's local matrix. box() then composes local matrices from a node up to a
 * chosen ancestor. place() turns the resulting focus box into one uniform scale and an offset that
 * centres the box on the origin.
 */
#include "views/visuals/modelframing.h"

#include <algorithm>
#include <limits>

namespace ModelFraming {
namespace {

void widen(std::optional<Gltf::Box> &box, const Gltf::Vec3 &p)
{
    // An empty box takes the first point as both corners; later points only stretch it.
    if (!box) {
        box = Gltf::Box{p, p};
        return;
    }
    for (int k = 0; k < 3; ++k) {
        box->min[k] = std::min(box->min[k], p[k]);
        box->max[k] = std::max(box->max[k], p[k]);
    }
}

// Widens `box` by the eight corners of `b` carried through `m`.
void widenCorners(std::optional<Gltf::Box> &box, const Gltf::Box &b, const Gltf::Matrix &m)
{
    // Bits 0, 1 and 2 of `corner` pick max or min on x, y and z, so 0 to 7 cover all eight
    // corners; corner 5 is (max x, min y, max z).
    for (int corner = 0; corner < 8; ++corner) {
        const Gltf::Vec3 p{(corner & 1) ? b.max[0] : b.min[0], (corner & 2) ? b.max[1] : b.min[1],
                           (corner & 4) ? b.max[2] : b.min[2]};
        widen(box, Gltf::transformPoint(m, p));
    }
}

// The node's box in its own space: its mesh and its children's boxes.
std::optional<Gltf::Box> ownBox(const Gltf::Scene &scene, int node)
{
    const Gltf::Node &n = scene.nodes[static_cast<std::size_t>(node)];
    // The node's own mesh box may be empty, and a child subtree without geometry adds nothing, so
    // the result stays empty only when no node below holds a mesh.
    std::optional<Gltf::Box> box = n.mesh;
    for (int child : n.children) {
        if (const auto b = ownBox(scene, child))
            widenCorners(box, *b, scene.nodes[static_cast<std::size_t>(child)].local);
    }
    return box;
}

int findBelow(const Gltf::Scene &scene, int node, std::string_view name)
{
    const Gltf::Node &n = scene.nodes[static_cast<std::size_t>(node)];
    // Preorder: the node is matched before its children, and the first child subtree that holds a
    // match wins.
    if (n.name == name)
        return node;
    for (int child : n.children) {
        if (const int found = findBelow(scene, child, name); found >= 0)
            return found;
    }
    return -1;
}

} // namespace

Framing framing(std::string_view name)
{
    if (name == "shoe")
        return {std::nullopt, {}, 0.32f, 1.0f};
    if (name == "belt")
        return {std::nullopt, {}, 0.62f, 1.05f};
    if (name == "ring")
        return {"Shell", {"Charger"}, 0.85f, 0.62f};
    return {std::nullopt, {}, 0.3f, 1.0f};
}

int find(const Gltf::Scene &scene, std::string_view name)
{
    for (int root : scene.roots) {
        if (const int found = findBelow(scene, root, name); found >= 0)
            return found;
    }
    return -1;
}

std::optional<Gltf::Box> box(const Gltf::Scene &scene, int node, int space)
{
    if (node == space)
        return ownBox(scene, node);
    // The transform from the node's space up to the space asked for.
    Gltf::Matrix toSpace = Gltf::identity();
    // Composing each local matrix on the left applies the node's own matrix first and the nearest
    // ancestor's last. With space -1 the walk stops at the root's parent, so the root's matrix is
    // included. When node equals space, no matrix is applied.
    for (int n = node; n != space; n = scene.nodes[static_cast<std::size_t>(n)].parent) {
        if (n < 0)
            return std::nullopt; // `space` is not above `node`
        toSpace = Gltf::multiply(scene.nodes[static_cast<std::size_t>(n)].local, toSpace);
    }
    const auto own = ownBox(scene, node);
    if (!own)
        return std::nullopt;
    std::optional<Gltf::Box> result;
    widenCorners(result, *own, toSpace);
    return result;
}

Placement place(const Gltf::Box &b, double zoom)
{
    double extent = 0;
    for (int k = 0; k < 3; ++k)
        extent = std::max(extent, b.max[k] - b.min[k]);
    // The 0.0001 floor keeps a flat box from dividing by zero. Example: box (0,0,0)–(2,0.5,1),
    // zoom 1: extent 2, s = 0.75, centre (1,0.25,0.5), position (-0.75,-0.1875,-0.375).
    const double s = zoom * 1.5 / std::max(extent, 0.0001);
    return {s, {-(b.min[0] + b.max[0]) / 2 * s, -(b.min[1] + b.max[1]) / 2 * s, -(b.min[2] + b.max[2]) / 2 * s}};
}

std::optional<Placement> place(const Gltf::Scene &scene, const Framing &f)
{
    // A focus name that is not found falls back to the whole model, as if there were no focus.
    const int focus = f.focus ? find(scene, *f.focus) : -1;
    std::optional<Gltf::Box> focusBox;
    if (focus >= 0) {
        focusBox = box(scene, focus, -1);
    } else {
        for (int root : scene.roots) {
            // Root boxes are already in the roots' space, so widening by the identity merges their
            // corners into one box.
            if (const auto b = box(scene, root, -1)) {
                widenCorners(focusBox, *b, Gltf::identity());
            }
        }
    }
    if (!focusBox)
        return std::nullopt;
    return place(*focusBox, f.zoom);
}

} // namespace ModelFraming
