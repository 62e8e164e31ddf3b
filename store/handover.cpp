/*
 * Builds the JSON payloads for the two hand-overs from a draft and reads the search app's plugin
 * list. The Orbels payload maps the draft's symbol to a web glyph and encodes its rules and
 * schedules through Qm; the Zuntrak payload wraps one plugin item in an "add" list.
 */
#include "store/handover.h"

#include "device/qmjson.h"
#include "store/xdgdirs.h"
#include "support/jsonread.h"
#include "support/safefile.h"

namespace HandOver {

const std::map<std::string, std::string> &webGlyph()
{
    // Several symbols share a glyph ("timer" gives "clock", "sparkles" gives "star"); the map is
    // built once, on the first call.
    static const std::map<std::string, std::string> glyphs{
        {"bell", "bell"},
        {"star", "star"},
        {"heart", "heart"},
        {"clock", "clock"},
        {"timer", "clock"},
        {"bolt", "bolt"},
        {"moon", "moon"},
        {"sparkles", "star"},
        {"music.note", "sound"},
        {"speaker.wave.2", "sound"},
        {"door.left.hand.open", "door"},
        {"iphone.radiowaves.left.and.right", "shake"},
        {"link", "link"},
        {"text.alignleft", "text"},
        {"character.bubble", "translate"},
        {"network", "network"},
        {"magnifyingglass", "search"},
        {"person.wave.2", "voice"},
        {"circle.circle", "circle"},
    };
    return glyphs;
}

nlohmann::json orbelsPayload(const Draft &d)
{
    const auto glyph = webGlyph().find(d.symbol);
    nlohmann::json payload{
        {"format", 2},
        {"name", d.name},
        {"glyph", glyph != webGlyph().end() ? glyph->second : "dot"},
        {"symbol", d.symbol},
        {"color", d.color},
        {"devices", d.devices},
        {"rules", nlohmann::json::array()},
    };
    // "rules" is always present, empty when there are none; "schedules" appears only when the
    // draft has any.
    for (const Rule2 &rule : d.rules2)
        payload["rules"].push_back(Qm::ruleObject(rule));
    if (!d.schedules.empty()) {
        payload["schedules"] = nlohmann::json::array();
        for (const Sched &sched : d.schedules)
            payload["schedules"].push_back(Qm::schedObject(sched));
    }
    return payload;
}

nlohmann::json zuntPayload(const Draft &d)
{
    const nlohmann::json item{
        {"name", d.name},         {"icon", d.symbol},     {"kind", d.zuntKind},
        {"input", d.zuntInput},   {"prompt", d.prompt},   {"script", d.script},
        {"shortcut", d.shortcut}, {"builtin", d.builtin.value_or("")},
    };
    return {{"v", 1}, {"add", nlohmann::json::array({item})}};
}

QString zuntPluginsFile()
{
    return XdgDirs::dataHome() + QStringLiteral("/Zuntrak/plugins.json");
}

bool zuntHas(const std::string &name)
{
    // A missing or unreadable list, text that does not parse, or a top level that is not an array
    // all count as the plugin not being there.
    const std::optional<std::string> bytes = SafeFile::read(zuntPluginsFile().toStdString());
    if (!bytes)
        return false;
    const std::optional<nlohmann::json> list = JsonRead::parse(*bytes);
    if (!list || !list->is_array())
        return false;
    bool found = false;
    for (const nlohmann::json &item : *list) {
        // One element that is not an object makes the whole answer false, even when a matching
        // name came before it.
        if (!item.is_object())
            return false;
        const auto itemName = item.find("name");
        // The loop goes on after a match so every element is still checked for being an object.
        if (itemName != item.end() && itemName->is_string() && itemName->get_ref<const std::string &>() == name)
            found = true;
    }
    return found;
}

} // namespace HandOver
