#pragma once
// SHA-256 digests as the stamps of extension folders write them.

#include <string>
#include <string_view>

namespace Sha256 {

//! The digest of `bytes` as 64 lowercase hexadecimal digits.
std::string hex(std::string_view bytes);

} // namespace Sha256
