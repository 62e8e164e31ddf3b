#include "model/uuidtext.h"

#include "support/hextext.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

std::string uuidText(const QUuid &id)
{
    return id.toByteArray(QUuid::WithoutBraces).toUpper().toStdString();
}

std::optional<QUuid> parseUuid(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    // The 16 bytes in text order, read straight from the digits (a drafts
    // file holds tens of thousands of ids).
    std::array<quint8, 16> bytes{};
    size_t byte = 0;
    for (size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        const int high = HexText::digit(text[i]);
        const int low = HexText::digit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[byte++] = static_cast<quint8>(high * 16 + low);
        i += 2;
    }
    // The nil UUID is a valid text too.
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
