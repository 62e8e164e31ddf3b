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

bool BusArguments::fits(QStringView text)
{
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
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        if (it->typeId() == QMetaType::QString && !fits(it->toString()))
            return false;
    return true;
}

QString BusArguments::tooLongMessage()
{
    return QStringLiteral("a text of the call is longer than the actions take (%1 MiB)")
        .arg(kMaxOrbelBytes / (1024 * 1024));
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
        value = found->toString().toStdString();
    else
        fail(kInvalidArgs, QStringLiteral("the option %1 takes a string").arg(QLatin1String(key)));
}

} // namespace Shortcuts
