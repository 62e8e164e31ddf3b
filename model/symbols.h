#pragma once
// The icon names this system knows. The desktop has no catalogue of the
// symbol font the items are drawn with, so the names stand here: the symbols
// the header editor offers, the ones the built-in drafts and extension folders
// get, and the others the application itself draws.

#include <string>
#include <string_view>
#include <vector>

namespace Symbols {

//! The 36 symbols the header editor offers for an item, in its order.
const std::vector<std::string> &offered();

//! Whether a symbol name is one the system knows.
bool known(std::string_view name);

} // namespace Symbols
