#pragma once
// The fields of a control, one row each in field order: the key and member
// (the drafts file reads every one strictly), which control types use the
// field, and when a configuration text leaves it out. The forms walk this
// table: the drafts file, the configuration text read and written, a
// manifest's controls written and read back, the importer's rebuild.

#include "model/control.h"
#include "support/jsonfields.h"

#include <string_view>
#include <tuple>

namespace ControlFields {

//! The control types that use a field; a manifest writes a field for those alone.
enum class UsedBy { none, every, allButButton, button, slider, valued, choice };

//! When a configuration text leaves a field out.
enum class InConfig {
    notAForm, //!< never written, never read: each control read gets its own
    always,   //!< never left out
    unlessEmpty,
    whenUsed, //!< written for the types that use it
};

} // namespace ControlFields

template <typename T>
struct ControlField : JsonField<Control, T> {
    ControlFields::UsedBy usedBy;
    ControlFields::InConfig inConfig;
};
template <typename T>
ControlField(JsonField<Control, T>, ControlFields::UsedBy, ControlFields::InConfig) -> ControlField<T>;

template <>
struct JsonRecord<Control> {
    using UsedBy = ControlFields::UsedBy;
    using InConfig = ControlFields::InConfig;
    static constexpr std::tuple fields{
        ControlField{JsonField{"id", &Control::id}, UsedBy::none, InConfig::notAForm},
        ControlField{JsonField{"type", &Control::type}, UsedBy::every, InConfig::always},
        ControlField{JsonField{"label", &Control::label}, UsedBy::every, InConfig::always},
        ControlField{JsonField{"key", &Control::key}, UsedBy::allButButton, InConfig::unlessEmpty},
        ControlField{JsonField{"run", &Control::run}, UsedBy::button, InConfig::unlessEmpty},
        ControlField{JsonField{"min", &Control::min}, UsedBy::slider, InConfig::whenUsed},
        ControlField{JsonField{"max", &Control::max}, UsedBy::slider, InConfig::whenUsed},
        ControlField{JsonField{"value", &Control::value}, UsedBy::valued, InConfig::whenUsed},
        ControlField{JsonField{"options", &Control::options}, UsedBy::choice, InConfig::unlessEmpty},
    };
};

namespace ControlFields {

//! The one key a configuration's control may carry beside its fields: accepted and ignored.
inline constexpr std::string_view ignoredKey = "placeholder";

//! Whether a control of `type` uses a field.
inline bool uses(UsedBy usedBy, const Control::Type &type)
{
    switch (usedBy) {
    case UsedBy::none: return false;
    case UsedBy::every: return true;
    case UsedBy::allButButton: return !type.is(ControlType::button);
    case UsedBy::button: return type.is(ControlType::button);
    case UsedBy::slider: return type.is(ControlType::slider);
    case UsedBy::valued:
        return type.is(ControlType::slider) || type.is(ControlType::toggle) || type.is(ControlType::choice);
    case UsedBy::choice: return type.is(ControlType::choice);
    }
    return false;
}

} // namespace ControlFields
