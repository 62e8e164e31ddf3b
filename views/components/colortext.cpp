/*
 * Parses colour text into a 24-bit RGB value and builds QColors from it, with grey 0xBDBDBD for
 * any text that does not read. paletteColor looks names up in the header's palette.
 */
#include "views/components/colortext.h"

#include <QChar>

#include <cstdint>
#include <limits>

namespace ColorText {
namespace {

constexpr std::uint32_t grey = 0xBDBDBD;

// Tabs and Unicode space separators count as blanks; a newline does not, so a trailing newline
// makes the text fail to read.
bool isBlank(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

} // namespace

std::uint32_t value(std::string_view text)
{
    QString rest = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    qsizetype begin = 0;
    qsizetype end = rest.size();
    while (begin < end && isBlank(rest[begin]))
        ++begin;
    while (end > begin && isBlank(rest[end - 1]))
        --end;
    rest = rest.mid(begin, end - begin);
    if (rest.startsWith(QLatin1Char('#')))
        rest.remove(0, 1);
    bool negative = false;
    // The sign comes after the "#". A minus reads only with a zero value, so "-000" gives 0 and
    // "-1" gives grey.
    if (rest.startsWith(QLatin1Char('+'))) {
        rest.remove(0, 1);
    } else if (rest.startsWith(QLatin1Char('-'))) {
        negative = true;
        rest.remove(0, 1);
    }
    if (rest.isEmpty())
        return grey;
    std::uint64_t v = 0;
    for (const QChar c : rest) {
        int digit = -1;
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        if (digit < 0)
            return grey;
        // Refuses a shift that would push bits past 64, so more than sixteen significant digits
        // give grey; leading zeros keep v at zero and are allowed.
        if (v > (std::numeric_limits<std::uint64_t>::max() >> 4))
            return grey;
        v = (v << 4) | static_cast<std::uint64_t>(digit);
    }
    if (negative && v != 0)
        return grey;
    // "#1ff4f8b" reads as 0xff4f8b.
    return static_cast<std::uint32_t>(v & 0xFFFFFF);
}

QColor fromHex(std::string_view text)
{
    const std::uint32_t v = value(text);
    return QColor::fromRgb(static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                           static_cast<int>(v & 255));
}

QColor paletteColor(std::string_view name)
{
    for (const auto &[entry, text] : palette)
        if (entry == name)
            return fromHex(text);
    return fromHex("#bdbdbd");
}

} // namespace ColorText
