#pragma once
// The choices of the search-plugin editor: what the plugin is, what the
// search app hands it, and which built-in plugin it names (labels in the
// order of ZuntKind, ZuntInput and OrbelJSON::builtins); and which card the
// editor shows for a kind.

#include "model/draft.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ZuntChoices {

inline constexpr std::array<std::string_view, 4> kindLabels{"スクリプト", "AI", "ショートカット", "組み込み"};
inline constexpr std::array<std::string_view, 3> inputLabels{"URL", "本文", "選択"};
inline constexpr std::array<std::string_view, 8> builtinLabels{
    "デバッグ", "ランチャー", "お気に入り", "履歴", "Web アプリ", "タブの固定", "拡大", "軽くする"};

//! The card below the kind card: the script card for the script kind and for
//! every kind the editor does not offer.
ZuntKind cardFor(const Draft::Kind &kind);

//! The entry of each picker that shows the stored value (exact comparison),
//! or -1 when the value is none of its choices (a draft without a built-in
//! plugin shows no entry).
int kindIndex(const Draft::Kind &kind);
int inputIndex(const Draft::Input &input);
int builtinIndex(const std::optional<std::string> &builtin);

} // namespace ZuntChoices
