/*
 * Gives each target a glow colour as a hex string, and a subtitle made of its platforms and its
 * kind.
 */
#include "views/visuals/targetlook.h"

namespace TargetLook {

std::string_view glow(Target target)
{
    // Each enumerator returns inside the switch; the return after it serves values outside the
    // enum.
    switch (target) {
    case Target::shoe: return "#7fb6ff";
    case Target::ring: return "#8fd3ff";
    case Target::belt: return "#c9a27a";
    case Target::pomo: return "#7b3cff";
    case Target::zunt: return "#2f7bff";
    case Target::tov: return "#ff3ec8";
    case Target::glm: return "#ffb02e";
    case Target::snv: return "#9b5cff";
    }
    return "#7fb6ff";
}

std::string subtitle(Target target)
{
    // The platforms are joined by the katakana middle dot; the separator is U+00B7.
    std::string_view platform, kind;
    switch (target) {
    case Target::shoe:
    case Target::ring:
    case Target::belt: platform = "Qm", kind = "本体の決まり"; break;
    case Target::pomo: platform = "iOS・macOS・Web", kind = "Pomo の拡張"; break;
    case Target::zunt: platform = "iOS・macOS", kind = "Zuntrak の拡張"; break;
    case Target::tov:
    case Target::glm:
    case Target::snv: platform = "macOS", kind = ".orbelext"; break;
    }
    // For tov, glm and snv the result is "macOS · .orbelext"; the three wearables share one
    // platform and one kind.
    return std::string(platform) + " \u00B7 " + std::string(kind);
}

} // namespace TargetLook
