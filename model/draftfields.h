#pragma once
// The JSON form of a draft: its keys in field order, the one table the
// drafts file's reader, its writer and the encoder walk. A draft reads
// tolerantly (only "target" is required; a fresh id and the current time
// stand in for a missing "id" and "updated"); a control (model/controlfields.h),
// a rule and a schedule (device/qmjson.h) strictly.

#include "device/qmjson.h"
#include "model/controlfields.h"
#include "model/draft.h"
#include "model/permissionfields.h"
#include "support/jsonfields.h"

#include <optional>
#include <tuple>
#include <vector>

template <>
struct JsonRecord<Draft> {
    static constexpr WhenUnread tolerant = WhenUnread::keepsDefault;
    // The permissions close the table, in their own table's order.
    static constexpr std::tuple fields = std::tuple_cat(
        std::tuple{
            JsonField{"id", &Draft::id, WhenUnread::isMadeAnew},
            JsonField{"target", &Draft::target, WhenUnread::fails},
            JsonField{"name", &Draft::name, tolerant},
            JsonField{"symbol", &Draft::symbol, tolerant},
            JsonField{"color", &Draft::color, tolerant},
            JsonField{"beta", &Draft::beta, tolerant},
            JsonField{"version", &Draft::version, tolerant},
            JsonField{"updated", &Draft::updated, WhenUnread::isMadeAnew},
            JsonField{"devices", &Draft::devices, tolerant},
            JsonField{"rules2", &Draft::rules2, tolerant},
            JsonField{"schedules", &Draft::schedules, tolerant},
            JsonField{"rules", &Draft::rules, tolerant},
            JsonField{"zuntKind", &Draft::zuntKind, tolerant},
            JsonField{"builtin", &Draft::builtin, tolerant}, // left out while absent
            JsonField{"zuntInput", &Draft::zuntInput, tolerant},
            JsonField{"prompt", &Draft::prompt, tolerant},
            JsonField{"shortcut", &Draft::shortcut, tolerant},
            JsonField{"script", &Draft::script, tolerant},
            JsonField{"controls", &Draft::controls, tolerant},
        },
        Permissions::fields);
};

namespace DraftJson {

// The kinds of field type the coding handles beside the plain ones and the records.
template <typename T>
inline constexpr bool isOpenEnum = false;
template <typename E>
inline constexpr bool isOpenEnum<OpenEnum<E>> = true;

template <typename T>
inline constexpr bool isOptional = false;
template <typename T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <typename T>
inline constexpr bool isList = false;
template <typename T>
inline constexpr bool isList<std::vector<T>> = true;

} // namespace DraftJson
