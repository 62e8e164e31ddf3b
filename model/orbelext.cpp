// Extension folders: reading one back into a draft, and its "composer" stamp.
#include "model/orbeljson.h"

#include "model/sha256.h"
#include "support/jsonread.h"
#include "support/jsonvalue.h"
#include "support/jsonwriter.h"
#include "support/safefile.h"
#include "support/utf8.h"

#include <algorithm>
#include <ctime>

namespace fs = std::filesystem;
using nlohmann::json;
using JsonValue::member;

namespace OrbelJSON {
namespace {

const char kManifest[] = "manifest.json";
const char kUnreadableManifest[] = "manifest.json が読めません";

// The manifest as a JSON object; a manifest that is a link leading out of the
// folder is as unreadable as a missing one.
std::optional<json> manifestOf(const fs::path &folder)
{
    const auto bytes = SafeFile::readInside(folder, kManifest);
    if (!bytes)
        return std::nullopt;
    auto parsed = JsonRead::parse(*bytes);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
}

// The bytes of the manifest's script file, when it names a readable file
// inside the folder.
std::optional<std::string> scriptBytes(const fs::path &folder, const json &manifest)
{
    const auto name = JsonValue::text(member(manifest, "script"));
    if (!name)
        return std::nullopt;
    return SafeFile::readInside(folder, *name);
}

std::optional<Target> extensionTarget(const std::vector<std::string> &names)
{
    for (const std::string &name : names)
        if (const auto target = Target::fromRaw(name); target && target->isScriptExtension())
            return target;
    return std::nullopt;
}

std::string bracketed(const std::vector<std::string> &names)
{
    std::string text = "[";
    for (size_t i = 0; i < names.size(); ++i)
        text += (i ? ", \"" : "\"") + names[i] + "\"";
    return text + "]";
}

std::string nowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

Read fromOrbelext(const fs::path &folder, const DraftCheck &check)
{
    const auto manifest = manifestOf(folder);
    if (!manifest)
        return {std::nullopt, {kUnreadableManifest}};
    if (JsonValue::text(member(*manifest, "format")) != "orbels.extension")
        return {std::nullopt, {"形が orbels.extension ではありません"}};

    const auto names = JsonValue::texts(member(*manifest, "targets")).value_or(std::vector<std::string>{});
    const auto target = extensionTarget(names);
    if (!target)
        return {std::nullopt, {"非対応の対象: " + bracketed(names)}};

    const json *given = member(*manifest, "permissions");
    const json &permissions = given && given->is_object() ? *given : json::object();
    std::vector<std::string> problems;
    for (auto it = permissions.begin(); it != permissions.end(); ++it)
        if (it.key() != "network" && it.key() != "secrets" && it.key() != "tools" && it.key() != "speech"
            && it.key() != "ai")
            problems.push_back("非対応の権限: " + it.key());

    std::string script;
    if (auto bytes = scriptBytes(folder, *manifest); bytes && Utf8::valid(*bytes))
        script = std::move(*bytes);

    std::string symbol = "puzzlepiece.extension";
    if (const auto icon = JsonValue::text(member(*manifest, "icon")); icon && icon->rfind("sf:", 0) == 0)
        symbol = icon->substr(3);

    std::string color = JsonValue::text(member(*manifest, "color")).value_or("pink");
    if (std::find(colors.begin(), colors.end(), color) == colors.end())
        color = "pink";

    const json *controls = member(*manifest, "controls");
    const auto permission = [&](const char *name) {
        const json *value = member(permissions, name);
        return value ? *value : json::array();
    };
    const json config{
        {"format", "orbel.compose"},
        {"target", std::string(target->raw())},
        {"name", JsonValue::text(member(*manifest, "name")).value_or("")},
        {"symbol", symbol},
        {"color", color},
        {"beta", JsonValue::flag(member(*manifest, "beta")).value_or(false)},
        {"version", JsonValue::whole(member(*manifest, "version")).value_or(1)},
        {"ext",
         {{"controls", JsonValue::isArrayOfObjects(controls) ? *controls : json::array()},
          {"network", permission("network")},
          {"secrets", permission("secrets")},
          {"tools", permission("tools")},
          {"speech", permissions.contains("speech")},
          {"ai", permissions.contains("ai")},
          {"script", script}}},
    };

    Read validated = OrbelJSON::read(config, check);
    problems.insert(problems.end(), validated.problems.begin(), validated.problems.end());
    if (!problems.empty())
        return {std::nullopt, std::move(problems)};
    return validated;
}

std::optional<std::string> sum(const fs::path &folder)
{
    auto manifest = manifestOf(folder);
    if (!manifest)
        return std::nullopt;
    manifest->erase("composer");
    std::string bytes;
    try {
        bytes = Json::write(*manifest);
    } catch (const Json::NotWritable &) {
        return std::nullopt;
    }
    bytes += '\0';
    if (const auto script = scriptBytes(folder, *manifest))
        bytes += *script;
    return Sha256::hex(bytes);
}

std::vector<std::string> stamp(const fs::path &folder, const DraftCheck &check)
{
    if (auto validated = fromOrbelext(folder, check); !validated.problems.empty())
        return validated.problems;
    const auto checksum = sum(folder);
    if (!checksum)
        return {"印を書けません"};
    auto manifest = manifestOf(folder);
    if (!manifest)
        return {kUnreadableManifest};
    (*manifest)["composer"] = {{"v", 1}, {"sum", *checksum}, {"at", nowText()}};
    std::string text;
    try {
        text = Json::write(*manifest, Json::Layout::Pretty);
    } catch (const Json::NotWritable &) {
        return {"書けません"};
    }
    // Replaced through a temporary file: a failed write leaves the old manifest whole.
    if (const auto error = SafeFile::writeAtomically(folder / kManifest, text))
        return {*error};
    return {};
}

bool stamped(const fs::path &folder)
{
    const auto manifest = manifestOf(folder);
    if (!manifest)
        return false;
    const json *composer = member(*manifest, "composer");
    const auto recorded = JsonValue::text(composer ? member(*composer, "sum") : nullptr);
    if (!recorded)
        return false;
    return sum(folder) == recorded;
}

} // namespace OrbelJSON
