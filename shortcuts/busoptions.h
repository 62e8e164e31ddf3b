#pragma once
// The options each bus action takes beside its fixed arguments: the option
// key and the action's parameter it sets, one table per action. The call's
// known keys and its reading both come from the table; the permissions'
// keys are those of their own table (model/permissionfields.h).

#include "model/permissionfields.h"
#include "shortcuts/busarguments.h"
#include "shortcuts/ruleintents.h"
#include "shortcuts/textintents.h"

#include <QStringList>

#include <string>
#include <string_view>
#include <tuple>

namespace Shortcuts {

template <typename Intent, typename T>
struct BusOption {
    std::string_view key;
    T Intent::*parameter;
};

//! Specialised per action with `static constexpr std::tuple options{BusOption...}`.
template <typename Intent>
struct BusOptions;

template <>
struct BusOptions<NewOrbelIntent> {
    static constexpr std::tuple options{BusOption{"color", &NewOrbelIntent::color}};
};

template <>
struct BusOptions<AddControlIntent> {
    static constexpr std::tuple options{BusOption{"options", &AddControlIntent::options}};
};

template <>
struct BusOptions<SetPermissionsIntent> {
    using I = SetPermissionsIntent;
    static constexpr std::tuple options{
        BusOption{Permissions::keyOf(&Draft::network), &I::network},
        BusOption{Permissions::keyOf(&Draft::secrets), &I::secrets},
        BusOption{Permissions::keyOf(&Draft::tools), &I::tools},
        BusOption{Permissions::keyOf(&Draft::speech), &I::speech},
        BusOption{Permissions::keyOf(&Draft::ai), &I::ai},
    };
};

template <>
struct BusOptions<SetZuntIntent> {
    static constexpr std::tuple options{BusOption{"input", &SetZuntIntent::input},
                                        BusOption{"text", &SetZuntIntent::text}};
};

template <>
struct BusOptions<AddRuleIntent> {
    using I = AddRuleIntent;
    static constexpr std::tuple options{
        BusOption{"lightColor", &I::lightColor},     BusOption{"seconds", &I::seconds},
        BusOption{"count", &I::count},               BusOption{"eventValue", &I::eventValue},
        BusOption{"condition", &I::condition},       BusOption{"lightPattern", &I::lightPattern},
        BusOption{"vibPattern", &I::vibPattern},     BusOption{"timerNumber", &I::timerNumber},
    };
};

template <>
struct BusOptions<AddScheduleIntent> {
    using I = AddScheduleIntent;
    static constexpr std::tuple options{
        BusOption{"kind", &I::kind},   BusOption{"hour", &I::hour},   BusOption{"minute", &I::minute},
        BusOption{"weekdays", &I::weekdays}, BusOption{"every", &I::every}, BusOption{"from", &I::from},
        BusOption{"to", &I::to},
    };
};

//! The option keys an action knows, in its table's order.
template <typename Intent>
QStringList busOptionKeys()
{
    QStringList keys;
    std::apply([&](const auto &...option) { (keys.append(QString::fromUtf8(option.key.data(), option.key.size())), ...); },
               BusOptions<Intent>::options);
    return keys;
}

//! The call's options into the action's parameters (a missing key keeps the parameter's default).
template <typename Intent>
void readOptions(BusArguments &in, Intent &intent)
{
    std::apply([&](const auto &...option) { (in.option(std::string(option.key).c_str(), intent.*option.parameter), ...); },
               BusOptions<Intent>::options);
}

} // namespace Shortcuts
