#include "support/linetext.h"

#include "support/utf8.h"

#include <cstdio>

namespace LineText {
namespace {

bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8::Sequence s = Utf8::sequence(text, i);
        char buffer[16];
        // A zero length means no valid sequence starts at i, so that one byte is escaped and
        // skipped, e.g. 0xFF gives "\xFF".
        if (s.length == 0) {
            std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned char>(text[i]));
            out += buffer;
            ++i;
            continue;
        }
        switch (s.codePoint) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (isControl(s.codePoint)) {
                std::snprintf(buffer, sizeof buffer, "\\u{%04X}", static_cast<unsigned>(s.codePoint));
                out += buffer;
            } else {
                // Copies the whole multi-byte sequence unchanged.
                out.append(text, i, s.length);
            }
        }
        i += s.length;
    }
    return out;
}

} // namespace LineText
