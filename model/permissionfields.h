#pragma once
// The permissions of a script extension, one row each, in the order every
// form writes them: the key and draft field (the drafts file, the "ext"
// section of a configuration, a manifest's "permissions", the bus action's
// options), the one host app that knows it (none: every extension app), and
// for a switch the one name a manifest declares when it is on. Every form
// walks this table; a permission is added here and nowhere else.

#include "model/draft.h"
#include "model/target.h"
#include "support/jsonfields.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

template <typename T>
struct PermissionField : JsonField<Draft, T> {
    std::optional<Target> onlyFor; //!< the host app that alone declares it; none: every extension app
    std::string_view declares;     //!< a switch's one name in a manifest's list
    std::string_view named;        //!< how the reader names it when another app's draft carries it
};
template <typename T>
PermissionField(JsonField<Draft, T>, std::optional<Target>, std::string_view, std::string_view) -> PermissionField<T>;

namespace Permissions {

//! A list of names, else an on/off switch.
template <typename T>
inline constexpr bool isList = std::is_same_v<T, std::vector<std::string>>;

// A draft that lacks one in the drafts file keeps its default (an empty list, off).
inline constexpr WhenUnread kept = WhenUnread::keepsDefault;

inline constexpr std::tuple fields{
    PermissionField{JsonField{"network", &Draft::network, kept}, std::nullopt, "", ""},
    PermissionField{JsonField{"secrets", &Draft::secrets, kept}, std::nullopt, "", ""},
    PermissionField{JsonField{"tools", &Draft::tools, kept}, Target(Target::glm), "", "道具 (tools)"},
    PermissionField{JsonField{"speech", &Draft::speech, kept}, Target(Target::tov), "say", "声・AI"},
    PermissionField{JsonField{"ai", &Draft::ai, kept}, Target(Target::tov), "on-device", "声・AI"},
};

inline constexpr auto keys = fieldKeys(fields);

template <typename Visit>
constexpr void forEach(Visit &&visit)
{
    forEachField(fields, visit);
}

//! Whether a draft of `target` may declare the permission.
template <typename Field>
constexpr bool knownTo(const Field &field, Target target)
{
    return !field.onlyFor || *field.onlyFor == target;
}

//! Whether the draft holds the permission: a list that is not empty, a switch that is on.
template <typename Field>
bool held(const Field &field, const Draft &draft)
{
    const auto &value = draft.*field.member;
    if constexpr (isList<std::remove_cvref_t<decltype(value)>>)
        return !value.empty();
    else
        return value;
}

//! The key of the permission kept in `member`.
template <typename T>
constexpr std::string_view keyOf(T Draft::*member)
{
    std::string_view key;
    forEach([&](const auto &field) {
        if constexpr (std::is_same_v<decltype(field.member), T Draft::*>)
            if (field.member == member)
                key = field.key;
    });
    return key;
}

} // namespace Permissions
