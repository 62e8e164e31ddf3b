// Extension folders: reading one back into a draft, and its "composer" stamp.
#include "model/orbeljson.h"

#include "model/manifest.h"
#include "model/permissionfields.h"
#include "model/sha256.h"
#include "support/jsonread.h"
#include "support/jsonvalue.h"
#include "support/jsonwriter.h"
#include "support/safefile.h"

#include <ctime>

namespace fs = std::filesystem;
using nlohmann::json;
using JsonValue::member;

namespace OrbelJSON {
namespace {

const char kManifest[] = "manifest.json";
const char kUnreadableManifest[] = "manifest.json が読めません";

// The manifest's text; a manifest that is a link leading out of the folder is
// as unreadable as a missing one.
std::optional<std::string> manifestText(const SafeFile::Folder &folder) { return folder.read(kManifest); }

std::optional<json> manifestOf(const SafeFile::Folder &folder)
{
    const auto bytes = manifestText(folder);
    if (!bytes)
        return std::nullopt;
    auto parsed = JsonRead::parse(*bytes);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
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

Read fromFolder(const SafeFile::Folder &folder, const DraftCheck &check)
{
    const auto manifest = manifestOf(folder);
    if (!manifest)
        return {std::nullopt, {kUnreadableManifest}};
    if (JsonValue::text(member(*manifest, "format")) != Manifest::format)
        return {std::nullopt, {"形が orbels.extension ではありません"}};

    const Manifest::Header header = Manifest::header(*manifest, Manifest::validating);
    if (!header.target)
        return {std::nullopt, {"非対応の対象: " + bracketed(header.targets)}};

    std::vector<std::string> problems;
    for (const std::string &name : Manifest::unknownPermissions(*manifest))
        problems.push_back("非対応の権限: " + name);

    // The manifest as a configuration, which the reader then checks whole;
    // its controls go as they stand, so that the reader sees their members.
    Draft permissions(*header.target);
    Manifest::readPermissions(*manifest, permissions);
    json ext{{"controls", Manifest::controls(*manifest)}, {"script", Manifest::scriptText(folder, *manifest)}};
    Permissions::forEach([&](const auto &field) { ext[std::string(field.key)] = permissions.*field.member; });
    const json config{
        {"format", "orbel.compose"},
        {"target", std::string(header.target->raw())},
        {"name", header.name},
        {"symbol", header.symbol},
        {"color", header.color},
        {"beta", header.beta},
        {"version", header.version},
        {"ext", std::move(ext)},
    };

    Read validated = OrbelJSON::read(config, check);
    problems.insert(problems.end(), validated.problems.begin(), validated.problems.end());
    if (!problems.empty())
        return {std::nullopt, std::move(problems)};
    return validated;
}

// The checksum over a manifest as read and the folder's script.
std::optional<std::string> sumOver(const SafeFile::Folder &folder, json manifest)
{
    manifest.erase("composer");
    std::string bytes;
    try {
        bytes = Json::write(manifest);
    } catch (const Json::NotWritable &) {
        return std::nullopt;
    }
    bytes += '\0';
    if (const auto script = Manifest::scriptBytes(folder, manifest))
        bytes += *script;
    return Sha256::hex(bytes);
}

std::optional<std::string> sumOf(const SafeFile::Folder &folder)
{
    auto manifest = manifestOf(folder);
    return manifest ? sumOver(folder, std::move(*manifest)) : std::nullopt;
}

bool stampedFolder(const SafeFile::Folder &folder)
{
    const auto manifest = manifestOf(folder);
    if (!manifest)
        return false;
    const json *composer = member(*manifest, "composer");
    const auto recorded = JsonValue::text(composer ? member(*composer, "sum") : nullptr);
    if (!recorded)
        return false;
    return sumOf(folder) == recorded;
}

} // namespace

// Each operation opens the folder once and reads every file beneath that one
// folder, so nothing swapped in meanwhile can lead a read out of it.

Read fromOrbelext(const fs::path &folder, const DraftCheck &check)
{
    const auto opened = SafeFile::Folder::open(folder);
    if (!opened)
        return {std::nullopt, {kUnreadableManifest}};
    return fromFolder(*opened, check);
}

std::optional<std::string> sum(const fs::path &folder)
{
    const auto opened = SafeFile::Folder::open(folder);
    return opened ? sumOf(*opened) : std::nullopt;
}

bool stamped(const fs::path &folder)
{
    const auto opened = SafeFile::Folder::open(folder);
    return opened && stampedFolder(*opened);
}

std::vector<std::string> stamp(const fs::path &folder, const DraftCheck &check)
{
    const auto opened = SafeFile::Folder::open(folder);
    if (!opened)
        return {kUnreadableManifest};
    if (auto validated = fromFolder(*opened, check); !validated.problems.empty())
        return validated.problems;
    // The stamp is the only change: a manifest that would not be written back
    // as it stands (a member named twice, a number beyond what is kept exactly)
    // is left alone.
    // The manifest is read once more, and this one reading is checked, summed and written.
    const auto text = manifestText(*opened);
    auto manifest = text ? JsonRead::parse(*text) : std::nullopt;
    if (!manifest || !manifest->is_object())
        return {kUnreadableManifest};
    if (const auto problem = JsonRead::notWritableBack(*text))
        return {"manifest.json をそのまま書き戻せないので印を書けません: " + *problem};
    const auto checksum = sumOver(*opened, *manifest);
    if (!checksum)
        return {"印を書けません"};
    (*manifest)["composer"] = {{"v", 1}, {"sum", *checksum}, {"at", nowText()}};
    std::string written;
    try {
        written = Json::write(*manifest, Json::Layout::Pretty);
    } catch (const Json::NotWritable &) {
        return {"書けません"};
    }
    // Replaced through a temporary file: a failed write leaves the old manifest whole.
    if (const auto error = opened->replace(kManifest, written))
        return {*error};
    return {};
}

} // namespace OrbelJSON
