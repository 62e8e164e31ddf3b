#pragma once
// One Orbel being composed. Every draft carries all 24 fields whatever its
// target; fields that do not belong to the target keep their values and
// travel in the drafts file. A plain value: copying copies every list, and
// equality covers all fields in order (so re-stamping `updated` makes a draft
// differ from its former self).

#include "device/rule2.h"
#include "device/sched.h"
#include "model/control.h"
#include "model/moment.h"
#include "model/target.h"
#include "support/openenum.h"

#include <QUuid>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

//! What a search-app plugin does.
enum class ZuntKind { script, ai, shortcut, builtin };
inline constexpr std::array<std::string_view, 4> zuntKindNames{"script", "ai", "shortcut", "builtin"};
constexpr std::span<const std::string_view> rawNames(ZuntKind) { return zuntKindNames; }

//! What the search app hands a plugin.
enum class ZuntInput { url, text, selection };
inline constexpr std::array<std::string_view, 3> zuntInputNames{"url", "text", "selection"};
constexpr std::span<const std::string_view> rawNames(ZuntInput) { return zuntInputNames; }

struct Draft {
    using Kind = OpenEnum<ZuntKind>;
    using Input = OpenEnum<ZuntInput>;

    QUuid id = QUuid::createUuid();
    Target target;
    std::string name;
    std::string symbol = "sparkles"; //!< symbol name of the item's icon
    std::string color = "pink";      //!< palette colour name
    bool beta = true;
    std::int64_t version = 1;
    Moment updated = momentNow();
    std::vector<std::string> devices; //!< device ids "shoe", "belt", "ring"
    std::vector<Rule2> rules2;
    std::vector<Sched> schedules;
    std::vector<std::vector<std::int64_t>> rules; //!< legacy v1 rules [event, action, value]
    Kind zuntKind = ZuntKind::script; //!< another stored text is kept as it is
    std::optional<std::string> builtin;
    Input zuntInput = ZuntInput::url; //!< another stored text is kept as it is
    std::string prompt;
    std::string shortcut;
    std::string script;
    std::vector<Control> controls;
    std::vector<std::string> network;
    std::vector<std::string> secrets;
    std::vector<std::string> tools;
    bool speech = false;
    bool ai = false;

    //! A draft with every default and the given target.
    explicit Draft(Target target_ = Target::shoe) : target(target_) {}

    //! The starter draft of a target (unnamed: the store names new drafts).
    static Draft blank(Target target);

    //! The script object through which an extension reaches its host app:
    //! "glm", "snv", and "tov" for every other target.
    std::string_view api() const;

    //! The host API summary of `api()` (the script card's help, and what the
    //! language model is told when it drafts a script).
    const std::string &apiSummary() const;

    bool operator==(const Draft &) const = default;
};
