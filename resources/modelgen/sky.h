#pragma once
// The sky that lights every model: a vertical gradient from white at the top
// to a grey of sRGB level 0.55 at the bottom, as a Radiance .hdr image
// (linear values), 64 by 32 pixels.

#include <string>

namespace ModelGen {

std::string skyHdr();

} // namespace ModelGen
