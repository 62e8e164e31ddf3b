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

#include <QUuid>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Draft {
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
    std::string zuntKind = "script";  //!< "script", "ai", "shortcut" or "builtin"
    std::optional<std::string> builtin;
    std::string zuntInput = "url";    //!< "url", "text" or "selection"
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
