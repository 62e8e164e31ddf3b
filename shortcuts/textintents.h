#pragma once
// The actions that make an item's configuration text and change its header,
// controls, script, permissions and search-plugin contents. Each takes plain
// values and returns the new configuration text; none touches the store or
// a file, and none checks that the change suits the item's target (a part the
// target does not carry is set but not written back).

#include "shortcuts/intentresult.h"
#include "shortcuts/shortcutenums.h"

#include <optional>
#include <string>

namespace Shortcuts {

//! "Orbel を作る": a new item with no rules, controls or script.
struct NewOrbelIntent {
    OrbelTargetEnum target;
    std::string name;
    std::string symbol;
    PaletteEnum color = PaletteEnum::pink;

    IntentResult perform() const;
};

//! "部品を足す": appends one control.
struct AddControlIntent {
    std::string orbel;
    ControlTypeEnum type;
    std::string label;
    std::string name; //!< the function a button runs, or the key of every other type
    std::optional<std::string> options = std::nullopt;

    IntentResult perform() const;
};

//! "スクリプトを入れる": replaces the script, which is stored, never run.
struct SetScriptIntent {
    std::string orbel;
    std::string script;

    IntentResult perform() const;
};

//! "権限を入れる": replaces the three permission lists and both switches.
struct SetPermissionsIntent {
    std::string orbel;
    std::optional<std::string> network = std::nullopt;
    std::optional<std::string> secrets = std::nullopt;
    std::optional<std::string> tools = std::nullopt;
    bool speech = false;
    bool ai = false;

    IntentResult perform() const;
};

//! "Zuntrak の中身を入れる": the plugin's kind and input, and the text the kind uses.
struct SetZuntIntent {
    std::string orbel;
    ZuntKindEnum kind;
    ZuntInputEnum input = ZuntInputEnum::url;
    std::optional<std::string> text = std::nullopt;

    IntentResult perform() const;
};

} // namespace Shortcuts
