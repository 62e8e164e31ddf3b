#pragma once
// Bytes as URL-safe Base64 text, the form the hand-over URLs carry.

#include <string>
#include <string_view>

namespace Base64 {

//! Base64 with "-" and "_" for "+" and "/", and no "=".
std::string urlSafe(std::string_view bytes);

} // namespace Base64
