#pragma once
// How each wearable's model is framed in its scene: which node decides size
// and centre, which nodes are hidden, the tilt and a size factor; and the
// scale and position that follow from the model's own data, so that the
// focus box is centred on the origin and its largest side is 1.5 × zoom.

#include "resources/gltf/gltfscene.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ModelFraming {

struct Framing {
    std::optional<std::string> focus; //!< the node whose box decides; none: the whole model
    std::vector<std::string> hide;
    float tilt; //!< radians about x
    float zoom;
};

//! The framing of a model name; names outside the table get (none, none, 0.3, 1.0).
Framing framing(std::string_view name);

//! The box of `node` (its own mesh and everything below it) in the space of
//! `space`, an ancestor of it or the node itself; -1 is the space of the
//! scene's roots. Nothing when the node holds no geometry.
std::optional<Gltf::Box> box(const Gltf::Scene &scene, int node, int space);

//! The first node named `name` below the scene's roots, depth first; -1 when none.
int find(const Gltf::Scene &scene, std::string_view name);

struct Placement {
    double scale;
    Gltf::Vec3 position;
};

//! Scale and position of the model node for a focus box: the box's centre
//! goes to the origin and its largest side to 1.5 × zoom. A box without
//! extent is scaled by zoom × 1.5 / 0.0001 rather than divided by zero.
Placement place(const Gltf::Box &box, double zoom);

//! The placement of a whole model scene under its framing; the focus node
//! when it is found, else the whole model. Nothing when there is no geometry.
std::optional<Placement> place(const Gltf::Scene &scene, const Framing &framing);

} // namespace ModelFraming
