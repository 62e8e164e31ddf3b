/*
 * Writes a Draft as pretty-printed configuration text without building a tree for its lists.
 * Writer collects each object's members as pairs of a key and a writing closure, sorts them by
 * key, and runs them in that order. Lists are written element by element. The text's length is
 * checked after each member and each element, and a PastLimit is thrown once it is too long.
 * written catches the throws: Json::NotWritable yields "{}" and PastLimit yields nullopt. With the
 * largest possible limit, as encode uses, nullopt cannot occur.
 */
#include "model/orbeljson.h"

#include "model/controljson.h"
#include "model/permissionfields.h"
#include "support/jsonwriter.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

using nlohmann::json;

namespace OrbelJSON {
namespace {

// Thrown once the text passes the length it may have.
struct PastLimit {};

// Writes the configuration straight into its text, one list element at a
// time: an item's lists (its devices, rules, schedules, controls, permission
// lists) may hold millions of elements, whose tree would take many times the
// text's size. Members are given in any order and written sorted by key, as
// the tree of nlohmann::json keeps them.
class Writer {
public:
    // stream_ writes into the same string that out_ refers to, so out_.size() is always the length
    // of the text written so far.
    Writer(std::string &out, std::size_t limit) : out_(out), limit_(limit), stream_(out, Json::Layout::Pretty) {}

    void draft(const Draft &d)
    {
        // v is 2 for rule-carrying targets, and their rules are always written from rules2. A
        // draft read in the v1 form is therefore written in the v2 form.
        Members top{{"format", [&] { stream_.text("orbel.compose"); }},
                    {"v", [&] { stream_.value(d.target.carriesRules() ? 2 : 1); }},
                    {"target", [&] { stream_.text(d.target.raw()); }},
                    {"name", [&] { stream_.text(d.name); }},
                    {"symbol", [&] { stream_.text(d.symbol); }},
                    {"color", [&] { stream_.text(d.color); }},
                    {"beta", [&] { stream_.value(d.beta); }},
                    {"version", [&] { stream_.value(d.version); }}};
        if (d.target.carriesRules()) {
            top.emplace_back("devices", [&] { list(d.devices, [&](const std::string &device) { stream_.text(device); }); });
            top.emplace_back("rules", [&] { list(d.rules2, [&](const Rule2 &r) { stream_.value(Qm::ruleObject(r)); }); });
            // Schedules are omitted when the draft has none.
            if (!d.schedules.empty())
                top.emplace_back("schedules",
                                 [&] { list(d.schedules, [&](const Sched &s) { stream_.value(Qm::schedObject(s)); }); });
        } else if (d.target.isPlugin()) {
            top.emplace_back("zunt", [&] { zunt(d); });
        } else {
            top.emplace_back("ext", [&] { ext(d); });
        }
        object(std::move(top));
    }

private:
    using Members = std::vector<std::pair<std::string_view, std::function<void()>>>;

    // Sorts by key so the members appear in the same order as the keys of an nlohmann::json
    // object. Each closure runs only here, while the Draft it captured is still alive.
    void object(Members members)
    {
        std::sort(members.begin(), members.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        stream_.beginObject();
        for (const auto &[key, write] : members) {
            stream_.key(key);
            write();
            // Checking after each member stops an overlong text early, instead of only at the end.
            checkLength();
        }
        stream_.end();
    }

    template <typename List, typename WriteElement>
    void list(const List &elements, WriteElement writeElement)
    {
        stream_.beginArray();
        for (const auto &element : elements) {
            writeElement(element);
            checkLength();
        }
        stream_.end();
    }

    // kind and input are always written; the other members are written only when non-empty.
    void zunt(const Draft &d)
    {
        Members members{{"kind", [&] { stream_.text(d.zuntKind.raw()); }},
                        {"input", [&] { stream_.text(d.zuntInput.raw()); }}};
        if (!d.prompt.empty())
            members.emplace_back("prompt", [&] { stream_.text(d.prompt); });
        if (!d.shortcut.empty())
            members.emplace_back("shortcut", [&] { stream_.text(d.shortcut); });
        if (!d.script.empty())
            members.emplace_back("script", [&] { stream_.text(d.script); });
        if (d.builtin && !d.builtin->empty())
            members.emplace_back("builtin", [&] { stream_.text(*d.builtin); });
        object(std::move(members));
    }

    // "controls", the permissions, "script".
    void ext(const Draft &d)
    {
        Members members{{"controls", [&] {
                             list(d.controls, [&](const Control &c) { stream_.value(ControlJson::config(c)); });
                         }}};
        Permissions::forEach([&](const auto &field) {
            // field is captured by value because the closure runs after forEach has returned.
            members.emplace_back(field.key, [&d, field, this] { permission(d.*field.member); });
        });
        members.emplace_back("script", [&] { stream_.text(d.script); });
        object(std::move(members));
    }

    // The overload is picked by the field's type: a list of names, or a switch.
    void permission(const std::vector<std::string> &names)
    {
        list(names, [&](const std::string &name) { stream_.text(name); });
    }
    void permission(bool granted) { stream_.value(granted); }

    void checkLength() const
    {
        if (out_.size() > limit_)
            throw PastLimit();
    }

    std::string &out_;
    std::size_t limit_;
    Json::Stream stream_;
};

std::optional<std::string> written(const Draft &d, std::size_t limit)
{
    std::string out;
    try {
        Writer(out, limit).draft(d);
    } catch (const Json::NotWritable &) {
        return "{}";
    } catch (const PastLimit &) {
        return std::nullopt;
    }
    // The closing brackets written after the last check can still push the text past the limit.
    if (out.size() > limit)
        return std::nullopt;
    return out;
}

} // namespace

std::string encode(const Draft &d)
{
    return *written(d, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> encodeWithin(const Draft &d, std::size_t limit)
{
    return written(d, limit);
}

} // namespace OrbelJSON
