/*
 * Converts between field text and doubles in a given locale, rejecting any non-finite result after
 * parsing.
 */
#include "views/editors/numberfield.h"

#include <cmath>

namespace NumberField {

std::optional<double> parse(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString format(double value, const QLocale &locale)
{
    // Copying leaves the caller's locale untouched, and the flag is added to the options it
    // already has.
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace NumberField
