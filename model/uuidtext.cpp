#include "model/uuidtext.h"

#include <QByteArray>

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::string uuidText(const QUuid &id)
{
    return id.toByteArray(QUuid::WithoutBraces).toUpper().toStdString();
}

std::optional<QUuid> parseUuid(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? text[i] != '-' : !isHexDigit(text[i]))
            return std::nullopt;
    }
    const QUuid id = QUuid::fromString(QAnyStringView(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
    // The nil UUID is a valid text too; fromString only gives it back for that text.
    return id;
}
