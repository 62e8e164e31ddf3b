#pragma once
// Well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF):
// whether bytes are text, and the one character at a position.

#include <cstddef>
#include <string_view>

namespace Utf8 {

struct Sequence {
    std::size_t length = 0; //!< 0 when the bytes at the position are not a character
    char32_t codePoint = 0;
};

//! The well-formed sequence starting at bytes[i] (i < bytes.size()).
Sequence sequence(std::string_view bytes, std::size_t i);

bool valid(std::string_view bytes);

} // namespace Utf8
