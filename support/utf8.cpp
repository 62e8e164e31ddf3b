/*
 * Decodes one character at a time: sequence reads the lead byte, folds in six bits from each
 * continuation byte, then rejects overlong, surrogate and out-of-range values. valid walks the
 * string with it, and a length of 0 anywhere means the whole string is not text.
 */
#include "support/utf8.h"

namespace Utf8 {

Sequence sequence(std::string_view bytes, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    char32_t codePoint;
    if (lead < 0x80) return {1, lead};
    // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 and above would pass
    // U+10FFFF, so none of them appear in these ranges.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; codePoint = lead & 0x1Fu; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; codePoint = lead & 0x0Fu; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; codePoint = lead & 0x07u; }
    else return {};
    if (i + length > bytes.size())
        return {};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {};
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
    }
    // E0 80 80 decodes to 0, which is below 0x800, so it is rejected as overlong; two-byte
    // overlongs were already excluded by the lead range.
    if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000)
        || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return {};
    return {length, codePoint};
}

bool valid(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const Sequence s = sequence(bytes, i);
        if (s.length == 0)
            return false;
        i += s.length;
    }
    return true;
}

} // namespace Utf8
