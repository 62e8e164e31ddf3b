#pragma once
// Texts from input (names, paths, hexadecimal texts) inside line-oriented
// output: a line break or a control character in a name must not start a line
// of its own, where it could pass for an "OK" or a summary line.

#include <string>
#include <string_view>

namespace LineText {

//! The text with "\\" doubled, line feed, carriage return and tab as "\n",
//! "\r", "\t", every other control character (C0, DEL, C1) and the Unicode
//! line and paragraph separators as "\u{XXXX}", and each byte that is not
//! UTF-8 as "\xHH". Other text stays as it is.
std::string escaped(std::string_view text);

} // namespace LineText
