/*
 * Builds the JSON reports of the check and stamp modes. A path whose trimmed name ends in
 * .orbelext is judged as one extension folder; any other path is read as a JSON file holding one
 * configuration object or an array of them, each giving one item with a name, "ok" and "errors".
 * checkReport gathers the items, sets the report's "ok" only when every item passed, and turns
 * that into status 0 or 1. stampReport stamps a folder and reports its problems the same way, and
 * check and stamp run both inside a HeadlessScope with the store's draft check before printing.
 */
#include "app/checkcli.h"

#include "app/headlessscope.h"
#include "store/storecheck.h"
#include "support/jsonread.h"
#include "support/jsonvalue.h"
#include "support/jsonwriter.h"
#include "support/safefile.h"

#include <filesystem>

namespace fs = std::filesystem;
using nlohmann::json;

namespace CheckCLI {
namespace {

// The path without the slashes that may end a folder's name.
std::string withoutTrailingSlashes(std::string path)
{
    // A lone "/" is kept so the root never becomes empty; "a/b//" becomes "a/b".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string lastComponent(const std::string &path)
{
    const std::string trimmed = withoutTrailingSlashes(path);
    const auto slash = trimmed.rfind('/');
    // "drafts/x.orbelext/" gives "x.orbelext"; a path with no slash, or the root itself, comes
    // back whole after trimming.
    return slash == std::string::npos || trimmed == "/" ? trimmed : trimmed.substr(slash + 1);
}

json folderItem(const std::string &path, const OrbelJSON::DraftCheck &check)
{
    const fs::path folder(withoutTrailingSlashes(path));
    const auto result = OrbelJSON::fromOrbelext(folder, check);
    // The item is named after the draft when it could be read, and otherwise after the folder.
    return {{"name", result.draft ? result.draft->name : lastComponent(path)},
            {"ok", result.problems.empty()},
            {"errors", result.problems},
            {"stamped", OrbelJSON::stamped(folder)}};
}

json configurationItem(const json &object, const OrbelJSON::DraftCheck &check)
{
    const auto result = OrbelJSON::read(object, check);
    // "?" stays only when neither the read draft nor the object's own "name" text gives a name; a
    // missing id becomes an empty string.
    std::string name = "?";
    if (result.draft)
        name = result.draft->name;
    else if (const auto given = JsonValue::text(JsonValue::member(object, "name")))
        name = *given;
    return {{"name", name},
            {"id", JsonValue::text(JsonValue::member(object, "id")).value_or("")},
            {"ok", result.problems.empty()},
            {"errors", result.problems}};
}

json items(const std::string &path, const OrbelJSON::DraftCheck &check)
{
    // Judged by extension alone, so "x.orbelext/" counts as a folder as well.
    if (fs::path(withoutTrailingSlashes(path)).extension() == ".orbelext")
        return json::array({folderItem(path, check)});

    const auto bytes = SafeFile::read(path);
    const auto parsed = bytes ? JsonRead::parse(*bytes) : std::nullopt;
    // A file that cannot be read or parsed still yields one failing item, so the report always
    // holds at least one item.
    if (!parsed)
        return json::array({{{"name", lastComponent(path)}, {"ok", false}, {"errors", {"読めません"}}}});

    json result = json::array();
    if (JsonValue::isArrayOfObjects(&*parsed)) {
        for (const json &object : *parsed)
            result.push_back(configurationItem(object, check));
    } else {
        // A value that is neither an array of objects nor an object is judged as an empty object,
        // which gives one failing item rather than none.
        result.push_back(configurationItem(parsed->is_object() ? *parsed : json::object(), check));
    }
    return result;
}

} // namespace

ModeOutcome checkReport(const std::string &path, const OrbelJSON::DraftCheck &check)
{
    json report{{"items", items(path, check)}};
    bool ok = true;
    // Once an item fails, "&&" stops reading the rest, and the report's ok stays false.
    for (const json &item : report["items"])
        ok = ok && item["ok"].get<bool>();
    report["ok"] = ok;
    ModeOutcome outcome;
    outcome.status = ok ? 0 : 1;
    try {
        outcome.output = Json::write(report) + "\n";
    } catch (const Json::NotWritable &) {
        // Nothing is printed; the status stays that of the report.
    }
    return outcome;
}

ModeOutcome stampReport(const std::string &path, const OrbelJSON::DraftCheck &check)
{
    const auto problems = OrbelJSON::stamp(fs::path(withoutTrailingSlashes(path)), check);
    const json report{{"ok", problems.empty()}, {"errors", problems}};
    // Status 0 only when stamping found no problem.
    return {Json::write(report) + "\n", problems.empty() ? 0 : 1};
}

int check(const std::string &path)
{
    // The scope lives until printOutcome returns, so the report is also printed with Qt's messages
    // silenced.
    HeadlessScope scope;
    return printOutcome(checkReport(path, StoreCheck::problems));
}

int stamp(const std::string &path)
{
    HeadlessScope scope;
    return printOutcome(stampReport(path, StoreCheck::problems));
}

} // namespace CheckCLI
