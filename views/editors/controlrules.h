#pragma once
// What the controls editor does to a draft's control list: the five control
// types it offers, the defaults of an added control, moving and deleting by
// id, and which lines a row shows for its type. Plain functions over the list;
// the list model (controlseditormodel.h) writes their results into the draft.

#include "model/control.h"

#include <QUuid>

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace ControlRules {

//! The type picker of every row and the add menu: the shown names of the
//! control types, in the order of ControlType.
inline constexpr std::array<std::string_view, 5> typeNames{"ボタン", "スライダー", "スイッチ", "文字", "選ぶ"};

//! The picker entry of a stored type, or -1 for a type none of the five names
//! (the picker then shows no entry).
int typeIndex(const Control::Type &type);

//! A new control of `type` with the add menu's defaults, numbered after the
//! `count` controls already in the list (n = count + 1: "go" + n for a
//! button's function, "v" + n and "値 " + n for the others). Numbers are
//! counted, not made unique.
Control added(ControlType type, std::size_t count);

//! Moves the first control with `id` by `by` places; false (and the list
//! untouched) when there is no such control or the move would leave the list.
bool move(std::vector<Control> &controls, QUuid id, int by);

//! Removes every control with `id` (taken by value: it may name an element of
//! the list itself); false when there was none.
bool remove(std::vector<Control> &controls, QUuid id);

//! The lines a row shows besides its type and label.
struct Lines {
    bool run = false;     //!< the function field ("関数") in place of the key field
    bool range = false;   //!< min, max and the first value
    bool options = false; //!< the list of choices
};
Lines linesFor(const Control::Type &type);

} // namespace ControlRules
