#pragma once
// The one rule by which a list is typed as a single line of text: the list
// fields of the editors and the list parameters of the Shortcuts actions both
// read their text through it.

#include <string>
#include <string_view>
#include <vector>

//! Cuts `text` at every "、", ",", full-width comma and line feed, each taken
//! as a whole user-perceived character (so a carriage return followed by a
//! line feed does not cut), trims spaces and tabs from each piece and drops
//! the empty ones. Duplicates stay, in text order.
std::vector<std::string> splitList(std::string_view text);

//! The list as a list field shows it: its elements joined with "、".
std::string joinList(const std::vector<std::string> &list);
