/*
 * Reads one bus call's options map and raw choice values into typed parameters. The constructor
 * rejects the first unknown key. After that, every option() goes through entry(), which yields
 * nothing once an error is held, and fail() keeps only the first error, so later reads are no-ops.
 * The fits() overloads are static and compare texts with kMaxOrbelBytes on their own.
 */
#include "shortcuts/busarguments.h"

#include "shortcuts/intenttext.h"

#include <limits>

namespace Shortcuts {
namespace {

// An integer of any D-Bus integer type, when it fits a 64-bit signed integer.
std::optional<std::int64_t> integer(const QVariant &value)
{
    // Accepts only the integer metatypes listed here; a double, a string or any other type yields
    // nothing, and option() turns that into a wrong-type error.
    switch (value.typeId()) {
    case QMetaType::UChar: return value.value<uchar>();
    case QMetaType::Short: return value.value<short>();
    case QMetaType::UShort: return value.value<ushort>();
    case QMetaType::Int: return value.toInt();
    case QMetaType::UInt: return value.toUInt();
    case QMetaType::LongLong: return value.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong unsignedValue = value.toULongLong();
        // A quint64 above the int64 maximum does not fit and is refused instead of turning
        // negative.
        if (unsignedValue > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(unsignedValue);
    }
    default: return std::nullopt;
    }
}

} // namespace

BusArguments::BusArguments(QVariantMap options, const QStringList &known) : options_(std::move(options))
{
    // A QVariantMap iterates in key order, so when several keys are unknown, the one reported is
    // the first in that order.
    for (auto it = options_.cbegin(); it != options_.cend(); ++it)
        if (!known.contains(it.key())) {
            fail(BusErrors::unknownOption(it.key(), known));
            return;
        }
}

void BusArguments::fail(BusAnswer error)
{
    // Once an error is held, later errors are dropped, so the call answers with the first one.
    if (ok())
        error_ = std::move(error);
}

std::optional<QVariant> BusArguments::entry(const char *key) const
{
    if (!ok())
        return std::nullopt;
    const auto found = options_.constFind(QLatin1String(key));
    if (found == options_.cend())
        return std::nullopt;
    return *found;
}

bool BusArguments::fits(QStringView text)
{
    // Worked example with limit L: a text of more than L units needs more than L bytes, because
    // every unit takes at least one byte. A text of at most L/3 units fits without counting.
    const std::size_t units = static_cast<std::size_t>(text.size());
    // Every UTF-16 unit takes one to three bytes: most texts are settled unread.
    if (units > kMaxOrbelBytes)
        return false;
    if (units * 3 <= kMaxOrbelBytes)
        return true;
    std::size_t bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
    return bytes <= kMaxOrbelBytes;
}

bool BusArguments::fits(const QVariantMap &options)
{
    // Only string values are measured; values of every other type pass.
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        if (it->typeId() == QMetaType::QString && !fits(it->toString()))
            return false;
    return true;
}

BusAnswer BusArguments::tooLong() { return BusErrors::textTooLong(kMaxOrbelBytes); }

void BusArguments::option(const char *key, std::int64_t &value)
{
    const auto found = entry(key);
    if (!found)
        return;
    if (const auto number = integer(*found))
        value = *number;
    else
        fail(BusErrors::wrongOptionType(QLatin1String(key), BusErrors::OptionType::integer));
}

void BusArguments::option(const char *key, bool &value)
{
    const auto found = entry(key);
    if (!found)
        return;
    if (found->typeId() == QMetaType::Bool)
        value = found->toBool();
    else
        fail(BusErrors::wrongOptionType(QLatin1String(key), BusErrors::OptionType::boolean));
}

void BusArguments::option(const char *key, std::optional<std::string> &value)
{
    const auto found = entry(key);
    if (!found)
        return;
    if (found->typeId() == QMetaType::QString)
        value = found->toString().toStdString();
    else
        fail(BusErrors::wrongOptionType(QLatin1String(key), BusErrors::OptionType::text));
}

} // namespace Shortcuts
