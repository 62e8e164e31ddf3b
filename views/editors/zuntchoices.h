#pragma once
// The choices of the search-plugin editor: what the plugin is, what the
// search app hands it, and which built-in plugin it names; and which card
// the editor shows for a kind.

#include <array>
#include <cstddef>
#include <string_view>

namespace ZuntChoices {

struct Choice {
    std::string_view label; //!< shown
    std::string_view value; //!< stored
};

inline constexpr std::array<Choice, 4> kinds{{
    {"スクリプト", "script"}, {"AI", "ai"}, {"ショートカット", "shortcut"}, {"組み込み", "builtin"}}};

inline constexpr std::array<Choice, 3> inputs{{{"URL", "url"}, {"本文", "text"}, {"選択", "selection"}}};

//! Labels of the built-in plugins, in the order of OrbelJSON::builtins.
inline constexpr std::array<std::string_view, 8> builtinLabels{
    "デバッグ", "ランチャー", "お気に入り", "履歴", "Web アプリ", "タブの固定", "拡大", "軽くする"};

//! The card below the kind card. Every kind but the three named ones, also
//! one the editor does not offer, gets the script card.
enum class Card { script, ai, shortcut, builtin };
Card cardFor(std::string_view zuntKind);

//! The entry of each picker that shows the stored value (exact comparison),
//! or -1 when the value is none of its choices (a draft without a built-in
//! plugin shows no entry).
int kindIndex(std::string_view zuntKind);
int inputIndex(std::string_view zuntInput);
int builtinIndex(std::string_view builtin);

} // namespace ZuntChoices
