#pragma once
// The three wearables as glTF scenes: a sneaker, a belt with its buckle, and
// a ring ("Shell") lying on its charging dock ("Charger").

#include "glb.h"

namespace ModelGen {

Model shoe();
Model belt();
Model ring();

} // namespace ModelGen
