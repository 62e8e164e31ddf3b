#include "support/base64.h"

#include <cstdint>

namespace Base64 {

std::string urlSafe(std::string_view bytes)
{
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes give n + 1 digits; the rest of a last group would be padding.
        for (std::size_t k = 0; k <= count; ++k)
            text += digits[(group >> (18 - 6 * k)) & 0x3f];
    }
    return text;
}

} // namespace Base64
