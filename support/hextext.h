#pragma once
// Reading hexadecimal text typed by people: digits in either letter case.

namespace HexText {

//! The value 0..15 of a hexadecimal digit, or -1 for any other character.
constexpr int digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace HexText
