/*
 * Reads a parsed manifest into a Header, the draft's permission fields, its controls and its
 * script, and writes a manifest object back from a draft. A Reading decides how missing or
 * mistyped values are filled, and which listed target is chosen. Missing "permissions" or
 * "controls" fall back to static empty values, so callers always get a reference.
 */
#include "model/manifest.h"

#include "model/controljson.h"
#include "model/orbeljson.h"
#include "model/permissionfields.h"
#include "support/jsonvalue.h"
#include "support/safefile.h"
#include "support/utf8.h"

#include <algorithm>
#include <type_traits>

using nlohmann::json;
using JsonValue::member;

namespace Manifest {
namespace {

const json kNone = json::object();
const json kNoControls = json::array();

// A missing or non-object "permissions" reads as the empty object, so every permission reads as
// absent.
const json &permissionsOf(const json &manifest)
{
    const json *given = member(manifest, "permissions");
    return given && given->is_object() ? *given : kNone;
}

// With firstListed, the first name in list order that is a script-extension target wins. Otherwise
// `preferred` order decides regardless of list order: importing over ["glm","tov"] checks snv,
// then tov, and returns tov. When nothing matches, whenNoneListed is returned, which is nothing
// for validating.
std::optional<Target> chosen(const std::vector<std::string> &names, const Reading &reading)
{
    const auto listed = [&](Target target) {
        return std::find(names.begin(), names.end(), target.raw()) != names.end();
    };
    if (reading.firstListed) {
        for (const std::string &name : names)
            if (const auto target = Target::fromRaw(name); target && target->isScriptExtension())
                return target;
    } else {
        for (Target target : reading.preferred)
            if (listed(target))
                return target;
    }
    return reading.whenNoneListed;
}

// A list permission writes its texts, and a switch writes a one-element array of its declared
// name.
json permissionsObject(const Draft &d)
{
    json permissions = json::object();
    // Each host app declares only the permissions it knows.
    Permissions::forEach([&](const auto &field) {
        if (!Permissions::knownTo(field, d.target) || !Permissions::held(field, d))
            return;
        using T = std::remove_cvref_t<decltype(d.*field.member)>;
        json &slot = permissions[std::string(field.key)];
        if constexpr (Permissions::isList<T>)
            slot = d.*field.member;
        else
            slot = json::array({std::string(field.declares)});
    });
    return permissions;
}

} // namespace

// An icon "sf:bolt" gives the symbol "bolt"; any other icon takes the reading's symbol. Under
// validating, a colour such as "teal" becomes "pink", while importing keeps it. A missing version
// reads as 1.
Header header(const json &manifest, const Reading &reading)
{
    Header header;
    header.targets = JsonValue::texts(member(manifest, "targets")).value_or(std::vector<std::string>{});
    header.target = chosen(header.targets, reading);
    header.name = JsonValue::text(member(manifest, "name")).value_or("");
    const auto icon = JsonValue::text(member(manifest, "icon"));
    header.symbol = icon && icon->starts_with("sf:") ? icon->substr(3) : std::string(reading.symbolWithoutIcon);
    header.color = JsonValue::text(member(manifest, "color")).value_or("pink");
    if (reading.paletteColorsOnly && std::find(OrbelJSON::colors.begin(), OrbelJSON::colors.end(), header.color)
                                         == OrbelJSON::colors.end())
        header.color = "pink";
    header.beta = JsonValue::flag(member(manifest, "beta")).value_or(reading.betaWhenLeftOut);
    header.version = JsonValue::whole(member(manifest, "version")).value_or(1);
    return header;
}

void readPermissions(const json &manifest, Draft &d)
{
    const json &permissions = permissionsOf(manifest);
    Permissions::forEach([&](const auto &field) {
        using T = std::remove_cvref_t<decltype(d.*field.member)>;
        if constexpr (Permissions::isList<T>)
            d.*field.member = JsonValue::texts(member(permissions, field.key)).value_or(T{});
        else
            d.*field.member = permissions.contains(field.key);
    });
}

std::vector<std::string> unknownPermissions(const json &manifest)
{
    std::vector<std::string> names;
    const json &permissions = permissionsOf(manifest);
    // The object iterates in key order, which gives the names sorted.
    for (auto it = permissions.begin(); it != permissions.end(); ++it)
        if (std::find(Permissions::keys.begin(), Permissions::keys.end(), it.key()) == Permissions::keys.end())
            names.push_back(it.key());
    return names;
}

const json &controls(const json &manifest)
{
    const json *given = member(manifest, "controls");
    return JsonValue::isArrayOfObjects(given) ? *given : kNoControls;
}

std::optional<std::string> scriptBytes(const SafeFile::Folder &folder, const json &manifest)
{
    const auto name = JsonValue::text(member(manifest, "script"));
    if (!name)
        return std::nullopt;
    return folder.read(*name);
}

std::string scriptText(const SafeFile::Folder &folder, const json &manifest)
{
    auto bytes = scriptBytes(folder, manifest);
    // Bytes that are not valid UTF-8 give the empty text, the same as no script.
    return bytes && Utf8::valid(*bytes) ? std::move(*bytes) : std::string();
}

// The script is always named "main.js". "beta" appears only when true, and "permissions" only when
// the draft holds any.
json object(const Draft &d, const std::string &id)
{
    json object{
        {"format", std::string(format)},
        {"version", d.version},
        {"id", id},
        {"name", d.name},
        {"icon", "sf:" + d.symbol},
        {"targets", json::array({std::string(d.target.raw())})},
        {"script", "main.js"},
        {"color", d.color},
        {"controls", json::array()},
    };
    if (d.beta)
        object["beta"] = true;
    for (const Control &control : d.controls)
        object["controls"].push_back(ControlJson::manifest(control));
    json permissions = permissionsObject(d);
    if (!permissions.empty())
        object["permissions"] = std::move(permissions);
    return object;
}

} // namespace Manifest
