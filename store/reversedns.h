#pragma once
// The application's own reverse-DNS domain. It starts every extension id, the
// name of every extension folder this application builds, and the name of the
// change notification the Orbels application listens for.

#include <string_view>

namespace ReverseDns {

inline constexpr std::string_view prefix = "app.orbelcomposer";

} // namespace ReverseDns
