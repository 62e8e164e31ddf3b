#pragma once
// Reading the arguments of one bus call into an action's parameters. A choice
// arrives as its raw value, a parameter with a default as an entry of the
// call's options map (a missing key keeps the default). The first argument
// that does not fit (an unknown raw value, option key or value type) is
// remembered as the call's error, and every later one is ignored. A call
// with a text beyond the size the actions take never gets this far: it is
// refused as it arrives (see fits()).

#include "shortcuts/buserrors.h"
#include "shortcuts/shortcutenums.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <optional>
#include <string>

namespace Shortcuts {

class BusArguments {
public:
    //! Option keys outside `known` are an error.
    explicit BusArguments(QVariantMap options = {}, const QStringList &known = {});

    //! A choice parameter without default.
    template <typename E>
    E choice(const QString &raw, const char *parameter);

    //! Whether a text is no longer in UTF-8 than the actions take (the
    //! longest configuration text, see kMaxOrbelBytes).
    static bool fits(QStringView text);
    //! Whether every text among the options' values fits.
    static bool fits(const QVariantMap &options);
    //! The answer to a call with a text that does not fit.
    static BusAnswer tooLong();

    //! The options map's entry `key`, when there is one, into `value`.
    template <typename E>
    void option(const char *key, E &value);
    void option(const char *key, std::int64_t &value);
    void option(const char *key, bool &value);
    void option(const char *key, std::optional<std::string> &value);

    //! The answer to the call when an argument did not fit: the first one's error.
    const BusAnswer &error() const { return error_; }
    bool ok() const { return !error_.isError(); }

private:
    void fail(BusAnswer error);
    //! The entry of `key` when there is one and no error came before.
    std::optional<QVariant> entry(const char *key) const;

    QVariantMap options_;
    BusAnswer error_;
};

template <typename E>
E BusArguments::choice(const QString &raw, const char *parameter)
{
    if (const auto value = fromRaw<E>(raw.toStdString()))
        return *value;
    QStringList choices;
    for (const auto &each : AppEnum<E>::cases)
        choices << QString::fromUtf8(each.raw.data(), static_cast<qsizetype>(each.raw.size()));
    fail(BusErrors::notAChoice(raw, QLatin1String(parameter), choices));
    return AppEnum<E>::cases.front().value;
}

template <typename E>
void BusArguments::option(const char *key, E &value)
{
    const auto found = entry(key);
    if (!found)
        return;
    if (found->typeId() != QMetaType::QString) {
        fail(BusErrors::wrongOptionType(QLatin1String(key), BusErrors::OptionType::text));
        return;
    }
    value = choice<E>(found->toString(), key);
}

} // namespace Shortcuts
