#pragma once
// The search app's built-in plugins that a draft of kind "builtin" may name,
// in the order the plugin editor offers them.

#include <array>
#include <string_view>

namespace OrbelJSON {

inline constexpr std::array<std::string_view, 8> builtins{
    "debug", "launcher", "favorites", "history", "webapp", "pin", "fullscreen", "lite"};

} // namespace OrbelJSON
