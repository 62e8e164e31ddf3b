#pragma once
// Whether bytes are well-formed UTF-8 text (no overlong forms, surrogates or
// values past U+10FFFF), for files that must be read as text.

#include <string_view>

namespace Utf8 {

bool valid(std::string_view bytes);

} // namespace Utf8
