#pragma once
// The number fields of the controls editor (a slider's min, max and first
// value): a decimal number in the notation of the user's locale. A draft may
// only ever hold finite numbers, since the drafts file cannot store others.

#include <QLocale>
#include <QString>

#include <optional>

namespace NumberField {

//! The number `text` names in `locale` (blanks around it ignored), or nothing
//! for text that is no number, "inf", "nan" and values too large for a double.
std::optional<double> parse(const QString &text, const QLocale &locale = QLocale());

//! `value` as the field shows it: the shortest text that reads back as the
//! same number, without group separators.
QString format(double value, const QLocale &locale = QLocale());

} // namespace NumberField
