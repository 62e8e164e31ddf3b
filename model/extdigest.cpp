/*
 * Builds the digests of an "ext" section, either from a parsed tree (of) or straight from a
 * JsonCursor (read). A cursor list is first counted so that its records are reserved once, then
 * read element by element. Members the reader looks at become shallow() trees, and unknown ones
 * keep only a null slot. Each control object goes through ControlsDigest::add, which numbers it,
 * records its unknown members as problems and turns it into a Control. listPermissionKeys, built
 * once from the permission table, decides which members are read as TextLists.
 */
#include "model/extdigest.h"

#include "model/controljson.h"
#include "model/draftjson.h"
#include "model/orbeljson.h"
#include "model/permissionfields.h"
#include "model/unlisted.h"
#include "support/jsoncursor.h"
#include "support/jsonvalue.h"
#include "support/safefile.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

using nlohmann::json;

namespace OrbelJSON {
namespace {

// The keys of the permission fields whose draft member is a list type, gathered once on first call
// from the field table.
const std::set<std::string, std::less<>> &listPermissionKeys()
{
    static const std::set<std::string, std::less<>> keys = [] {
        std::set<std::string, std::less<>> made;
        Permissions::forEach([&](const auto &field) {
            using T = std::remove_cvref_t<decltype(Draft().*field.member)>;
            if constexpr (Permissions::isList<T>)
                made.emplace(field.key);
        });
        return made;
    }();
    return keys;
}

} // namespace

TextList TextList::of(const json *member)
{
    return {JsonValue::texts(member)};
}

// With no count from the cursor the value is skipped and `texts` stays empty. The texts are kept
// only when the cursor reports no failure, so a half-read list gives none rather than a prefix.
TextList TextList::read(JsonCursor &value)
{
    TextList list;
    const auto count = value.count(JsonCursor::Kind::String);
    if (!count) {
        value.skip();
        return list;
    }
    std::vector<std::string> texts;
    texts.reserve(*count);
    value.elements([&texts](JsonCursor &element) {
        if (const auto text = element.text())
            texts.emplace_back(*text);
    });
    if (!value.failed())
        list.texts = std::move(texts);
    return list;
}

// Each level of arrays and objects costs one from `levels`; at zero the inner value is skipped and
// comes back as an empty one of its kind. Example: levels 1 over [[1],2] gives [[],2].
json shallow(JsonCursor &value, int levels)
{
    switch (value.kind()) {
    case JsonCursor::Kind::Array: {
        json array = json::array();
        if (levels == 0)
            value.skip();
        else
            value.elements([&](JsonCursor &element) { array.push_back(shallow(element, levels - 1)); });
        return array;
    }
    case JsonCursor::Kind::Object: {
        json object = json::object();
        if (levels == 0)
            value.skip();
        else
            value.members([&](std::string_view key, JsonCursor &member) {
                json &slot = object[std::string(key)]; // before the value's reading ends the key
                slot = shallow(member, levels - 1);
            });
        return object;
    }
    default:
        return value.tree();
    }
}

// Unknown members still get a null slot from operator[], so the object keeps every member name.
// When members() reports the value was no object, the value is taken as shallow() instead.
json section(JsonCursor &value, const std::set<std::string, std::less<>> &known)
{
    json object = json::object();
    if (!value.members([&](std::string_view key, JsonCursor &member) {
            json &slot = object[std::string(key)]; // before the value's reading ends the key
            if (known.count(key))
                slot = shallow(member);
        }))
        return shallow(value);
    return object;
}

// The cost of one control of a type is the growth in the written draft from one to two copies. The
// cheapest type bounds the count: were kMaxBytes 1000 and the cheapest control 40 bytes, the most
// would be 25.
std::size_t ControlsDigest::maxControls()
{
    static const std::size_t most = [] {
        // One more control of a type adds it and a comma to the draft's text.
        std::size_t fewest = SIZE_MAX;
        for (std::string_view type : controlTypeNames) {
            Draft d(Target::tov);
            d.controls.assign(1, Control{});
            d.controls.front().type = Control::Type(type);
            const std::size_t one = DraftJson::writeElement(d).size();
            d.controls.push_back(d.controls.front());
            fewest = std::min(fewest, DraftJson::writeElement(d).size() - one);
        }
        return SafeFile::kMaxBytes / fewest;
    }();
    return most;
}

// No array of objects gives an empty digest that is not too many. Unlike read(), a too-long list
// still has every control kept.
ControlsDigest ControlsDigest::of(const json *member)
{
    ControlsDigest digest;
    if (!JsonValue::isArrayOfObjects(member))
        return digest;
    digest.tooMany_ = member->size() > maxControls();
    digest.controls_.reserve(member->size());
    for (const json &element : *member)
        digest.add(element, std::nullopt);
    return digest;
}

ControlsDigest ControlsDigest::read(JsonCursor &value)
{
    ControlsDigest digest;
    const auto count = value.count(JsonCursor::Kind::Object);
    // tooMany_ is set only when a count exists and exceeds the bound; a missing count just gives
    // an empty digest.
    if (!count || *count > maxControls()) {
        digest.tooMany_ = count.has_value();
        value.skip();
        return digest;
    }
    digest.controls_.reserve(*count);
    const std::set<std::string, std::less<>> &known = ControlJson::configKeys();
    value.elements([&](JsonCursor &element) {
        json control = json::object();
        std::optional<std::vector<std::string>> options;
        element.members([&](std::string_view key, JsonCursor &member) {
            json &slot = control[std::string(key)]; // before the value's reading ends the key
            // "options" is read aside as a TextList, so its slot stays null in `control`, and
            // add() puts the texts in afterwards.
            if (key == "options")
                options = TextList::read(member).texts;
            else if (known.count(key))
                slot = shallow(member);
        });
        if (!element.failed())
            digest.add(control, std::move(options));
    });
    // A failure anywhere discards the whole digest, problems included, rather than keeping a
    // partial list.
    if (value.failed())
        return ControlsDigest();
    return digest;
}

void ControlsDigest::add(const json &element, std::optional<std::vector<std::string>> options)
{
    // count_ numbers controls from 1 in the order they are added, so the third control's problems
    // start "部品 3".
    const std::string prefix = "部品 " + std::to_string(++count_) + ": 非対応の項目 ";
    eachUnlisted(element, ControlJson::configKeys(), [&](const std::string &name) {
        problems_.push_back(prefix + name);
    });
    Control control = ControlJson::loose(element);
    if (options)
        control.options = std::move(*options);
    controls_.push_back(std::move(control));
}

// Every list permission key gets an entry even when the member is missing, then with no texts.
ExtDigest ExtDigest::of(const json *section)
{
    ExtDigest digest;
    if (!section || !section->is_object())
        return digest;
    digest.controls = ControlsDigest::of(JsonValue::member(*section, "controls"));
    for (const std::string &key : listPermissionKeys())
        digest.lists[key] = TextList::of(JsonValue::member(*section, key));
    return digest;
}

ExtDigest ExtDigest::read(JsonCursor &value, json &section)
{
    ExtDigest digest;
    const std::set<std::string, std::less<>> &lists = listPermissionKeys();
    // A repeated member counts by its last value, as in the parsed tree.
    const bool object = value.members([&](std::string_view key, JsonCursor &member) {
        // The slot is made for every member, so controls, lists and unknown members stay null in
        // `section`. A repeated key overwrites the digest entry, so the last value wins.
        json &slot = section[std::string(key)];
        if (key == "controls")
            digest.controls = ControlsDigest::read(member);
        else if (const auto list = lists.find(key); list != lists.end())
            digest.lists[*list] = TextList::read(member);
        else if (extKeys.count(key))
            slot = shallow(member);
    });
    if (!object)
        section = shallow(value);
    return digest;
}

} // namespace OrbelJSON
