#pragma once
// Colours given as text: "#" and six hexadecimal digits (the palette, the
// rules' light colours, the targets' accents). One rule reads them all: trim
// spaces and tabs, drop one "#", read an unsigned 64-bit hexadecimal number
// and keep its low 24 bits; any text that does not read gives grey #bdbdbd.

#include <QColor>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace ColorText {

//! The value a colour text stands for (0xBDBDBD for one that does not read).
std::uint32_t value(std::string_view text);
QColor fromHex(std::string_view text);

//! The seven item colours in their order: (name, colour text).
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 7> palette{{
    {"pink", "#ff4f8b"},
    {"red", "#ff5040"},
    {"orange", "#ff9500"},
    {"green", "#34c759"},
    {"blue", "#4f94f6"},
    {"purple", "#8e6cf1"},
    {"gray", "#bdbdbd"},
}};

//! The palette colour of a name (exact match); grey for every other name.
QColor paletteColor(std::string_view name);

} // namespace ColorText
