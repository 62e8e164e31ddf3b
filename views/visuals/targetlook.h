#pragma once
// Per-target looks of the carousel: the accent colour of the glow and the
// caption line under the product name.

#include "model/target.h"

#include <string>
#include <string_view>

namespace TargetLook {

//! The accent colour as "#" and six hexadecimal digits.
std::string_view glow(Target target);
//! The platform, " · " and the kind, e.g. "macOS · .orbelext".
std::string subtitle(Target target);

} // namespace TargetLook
