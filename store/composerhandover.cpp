// Hand-overs: rule programs to the Orbels application and plugins to the
// Zuntrak search app, each as a URL whose query carries the item as
// URL-safe Base64 JSON; for the search app, then a watch of its plugin list.

#include "store/composer.h"

#include "support/jsonread.h"
#include "support/jsonwriter.h"
#include "store/xdgdirs.h"
#include "support/safefile.h"

#include <QByteArray>

namespace {

// Any kind other than daily is written in the interval form with min, from and to, so a new
// SchedKind would come out in that form.
nlohmann::json scheduleObject(const Sched &sched)
{
    if (sched.kind == SchedKind::daily)
        return {{"kind", "daily"}, {"h", sched.h}, {"m", sched.m}, {"days", sched.days}};
    return {{"kind", "every"}, {"min", sched.min}, {"from", sched.from}, {"to", sched.to}};
}

// Looks at the search app's plugin list now and then once per interval (on
// the store's timers) until the plugin is listed or `looksLeft` are used up,
// and reports.
void lookForZunt(Composer &store, const Composer::Later &later, const std::string &name,
                 std::chrono::milliseconds interval, int looksLeft)
{
    // Each call reads the plugin list once; a listed name ends the polling with the success flash
    // and schedules nothing more.
    if (store.zuntHas(name)) {
        store.flash("Zuntrak に入りました", true);
        return;
    }
    // The timer callback runs after this call returns, so later, name and interval are copied into
    // it, while the store is captured by reference. Trace for looksLeft 3: look, wait, look (2),
    // wait, look (1), wait, then the failure flash, so there are three looks and the last wait
    // comes before the report.
    later(interval, [&store, later, name, interval, looksLeft] {
        if (looksLeft <= 1)
            store.flash("Zuntrak で追加されませんでした", false);
        else
            lookForZunt(store, later, name, interval, looksLeft - 1);
    });
}

} // namespace

// Several symbols share a glyph (timer as clock, sparkles as star, both sound symbols as sound);
// orbelsPayload writes "dot" for any symbol missing here. The static map is built once, on the
// first call.
const std::map<std::string, std::string> &Composer::webGlyph()
{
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

std::string Composer::urlSafeBase64(const std::string &bytes)
{
    // fromRawData wraps the bytes without copying them, and toBase64 builds a new array. URL
    // encoding uses - and _ and drops the padding, so "ab" gives "YWI" instead of "YWI=" and goes
    // into a query value as it is.
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

nlohmann::json Composer::orbelsPayload(const Draft &d)
{
    const auto glyph = webGlyph().find(d.symbol);
    // The rules key is always present, as an empty array when the draft has no rules.
    nlohmann::json payload{
        {"format", 2},
        {"name", d.name},
        {"glyph", glyph != webGlyph().end() ? glyph->second : "dot"},
        {"symbol", d.symbol},
        {"color", d.color},
        {"devices", d.devices},
        {"rules", nlohmann::json::array()},
    };
    for (const Rule2 &rule : d.rules2)
        payload["rules"].push_back(
            {{"ev", rule.ev}, {"evArg", rule.evArg}, {"cond", rule.cond}, {"act", rule.act}, {"arg", rule.arg}});
    // Schedules are written only when there are some, so drafts without any carry no schedules
    // key.
    if (!d.schedules.empty()) {
        payload["schedules"] = nlohmann::json::array();
        for (const Sched &sched : d.schedules)
            payload["schedules"].push_back(scheduleObject(sched));
    }
    return payload;
}

nlohmann::json Composer::zuntPayload(const Draft &d)
{
    // A draft without a builtin writes an empty string, so the key is always a string.
    const nlohmann::json item{
        {"name", d.name},         {"icon", d.symbol},     {"kind", d.zuntKind},
        {"input", d.zuntInput},   {"prompt", d.prompt},   {"script", d.script},
        {"shortcut", d.shortcut}, {"builtin", d.builtin.value_or("")},
    };
    return {{"v", 1}, {"add", nlohmann::json::array({item})}};
}

void Composer::sendToOrbels(const Draft &d)
{
    if (!check(d).ok) {
        flash("確かめてから", false);
        return;
    }
    std::string json;
    // A payload the writer refuses ends the hand-over silently: no flash and no URL.
    try {
        json = Json::write(orbelsPayload(d));
    } catch (const Json::NotWritable &) {
        return;
    }
    platform.opener->open(QString::fromStdString("orbels://compose?d=" + urlSafeBase64(json)));
    flash("Orbels", true);
}

void Composer::sendZunt(const Draft &d)
{
    if (!check(d).ok) {
        flash("確かめてから", false);
        return;
    }
    std::string json;
    try {
        json = Json::write(zuntPayload(d));
    } catch (const Json::NotWritable &) {
        return;
    }
    platform.opener->open(QString::fromStdString("zuntrak://ext?d=" + urlSafeBase64(json)));
    // The store is marked busy before the polling starts; the outcome arrives later as a flash
    // from lookForZunt.
    setBusy(true);
    setStatus("Zuntrak");
    waitZunt(d.name);
}

void Composer::waitZunt(const std::string &name)
{
    // The first look comes from the event loop, after the hand-over's own report.
    later_(std::chrono::milliseconds(0), [this, name, interval = platform.zuntLookInterval] {
        // The interval was captured when waitZunt ran, so a change to platform.zuntLookInterval
        // after that does not affect looks already scheduled.
        lookForZunt(*this, later_, name, interval, zuntMaxLooks);
    });
}

QString Composer::zuntPluginsFile()
{
    // The list is read from the user's XDG data folder on each look.
    return XdgDirs::dataHome() + QStringLiteral("/Zuntrak/plugins.json");
}

bool Composer::zuntHas(const std::string &name) const
{
    const std::optional<std::string> bytes = SafeFile::read(zuntPluginsFile().toStdString());
    if (!bytes)
        return false;
    const std::optional<nlohmann::json> list = JsonRead::parse(*bytes);
    if (!list || !list->is_array())
        return false;
    // The scan goes on after a match, so a malformed entry later in the list still makes the
    // answer false.
    bool found = false;
    for (const nlohmann::json &item : *list) {
        // One non-object entry makes the whole list count as unreadable. For example,
        // [{"name":"a"}, 5] gives false for "a".
        if (!item.is_object())
            return false;
        const auto itemName = item.find("name");
        if (itemName != item.end() && itemName->is_string() && itemName->get_ref<const std::string &>() == name)
            found = true;
    }
    return found;
}
