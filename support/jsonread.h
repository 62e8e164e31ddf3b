#pragma once
// Parsing JSON that comes from outside (files, command-line paths, payloads).
// The text must be well-formed UTF-8 JSON, and no deeper than a fixed nesting
// limit: every later step over the value (copying, comparing, writing it back)
// recurses, so a hostile file of a million brackets is refused here instead of
// overflowing the stack there.

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace JsonRead {

//! Deepest nesting of arrays and objects a parsed text may have.
constexpr int kMaxDepth = 256;

//! Parses text as one JSON value; nothing when it is not JSON or nests too deep.
std::optional<nlohmann::json> parse(std::string_view text);

} // namespace JsonRead
