#include "shortcuts/busarguments.h"

#include "shortcuts/intenttext.h"

#include <limits>

namespace Shortcuts {
namespace {

const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

// An integer of any D-Bus integer type, when it fits a 64-bit signed integer.
std::optional<std::int64_t> integer(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UChar: return value.value<uchar>();
    case QMetaType::Short: return value.value<short>();
    case QMetaType::UShort: return value.value<ushort>();
    case QMetaType::Int: return value.toInt();
    case QMetaType::UInt: return value.toUInt();
    case QMetaType::LongLong: return value.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong unsignedValue = value.toULongLong();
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
    for (auto it = options_.cbegin(); it != options_.cend(); ++it)
        if (!known.contains(it.key())) {
            fail(kInvalidArgs, QStringLiteral("unknown option %1").arg(it.key()));
            return;
        }
}

void BusArguments::fail(const QString &name, const QString &message)
{
    if (!ok())
        return;
    errorName_ = name;
    errorMessage_ = message;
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

std::optional<std::string> BusArguments::checkedText(const QString &value, const char *parameter)
{
    // Every UTF-16 unit takes at least one byte, so this bound holds before converting.
    if (static_cast<std::size_t>(value.size()) > kMaxOrbelBytes) {
        fail(QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded"),
             QStringLiteral("%1 is longer than the service takes").arg(QLatin1String(parameter)));
        return std::nullopt;
    }
    return value.toStdString();
}

std::string BusArguments::text(const QString &value, const char *parameter)
{
    return checkedText(value, parameter).value_or(std::string());
}

std::string BusArguments::orbel(const QString &value)
{
    return static_cast<std::size_t>(value.size()) > kMaxOrbelBytes ? std::string() : value.toStdString();
}

void BusArguments::option(const char *key, std::int64_t &value)
{
    const auto found = entry(key);
    if (!found)
        return;
    if (const auto number = integer(*found))
        value = *number;
    else
        fail(kInvalidArgs, QStringLiteral("the option %1 takes a 64-bit signed integer").arg(QLatin1String(key)));
}

void BusArguments::option(const char *key, bool &value)
{
    const auto found = entry(key);
    if (!found)
        return;
    if (found->typeId() == QMetaType::Bool)
        value = found->toBool();
    else
        fail(kInvalidArgs, QStringLiteral("the option %1 takes a boolean").arg(QLatin1String(key)));
}

void BusArguments::option(const char *key, std::optional<std::string> &value)
{
    const auto found = entry(key);
    if (!found)
        return;
    if (found->typeId() == QMetaType::QString)
        value = checkedText(found->toString(), key);
    else
        fail(kInvalidArgs, QStringLiteral("the option %1 takes a string").arg(QLatin1String(key)));
}

} // namespace Shortcuts
