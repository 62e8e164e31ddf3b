#include "app/cli/checkcli.h"

#include "app/cli/checkqueue.h"
#include "app/cli/headlessscope.h"
#include "store/scriptsandbox.h"
#include "store/scriptworker.h"
#include "store/storecheck.h"
#include "support/jsoncursor.h"
#include "support/jsonread.h"
#include "support/jsonvalue.h"
#include "support/jsonwriter.h"
#include "support/safefile.h"

#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;
using nlohmann::json;

namespace CheckCLI {
namespace {

// The path without the slashes that may end a folder's name.
std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string lastComponent(const std::string &path)
{
    const std::string trimmed = withoutTrailingSlashes(path);
    const auto slash = trimmed.rfind('/');
    return slash == std::string::npos || trimmed == "/" ? trimmed : trimmed.substr(slash + 1);
}

json folderItem(const std::string &path, const OrbelJSON::DraftCheck &check)
{
    const fs::path folder(withoutTrailingSlashes(path));
    const auto result = OrbelJSON::fromOrbelext(folder, check);
    return {{"name", result.draft ? result.draft->name : lastComponent(path)},
            {"ok", result.problems.empty()},
            {"errors", result.problems},
            {"stamped", OrbelJSON::stamped(folder)}};
}

// The draft check with the script's problems found at once.
OrbelJSON::DraftCheck completed(const PlannedCheck &check)
{
    return [check](const Draft &draft) {
        StoreCheck::Plan plan = check(draft, Qm::ScheduleProblems::of(draft.schedules));
        if (plan.script)
            plan.problems.append(ScriptSandbox::run(*plan.script));
        return std::move(plan.problems);
    };
}

json configurationItem(const OrbelJSON::Read &result, const json &members)
{
    std::string name = "?";
    if (result.draft)
        name = result.draft->name;
    else if (const auto given = JsonValue::text(JsonValue::member(members, "name")))
        name = *given;
    return {{"name", name},
            {"id", JsonValue::text(JsonValue::member(members, "id")).value_or("")},
            {"ok", result.problems.empty()},
            {"errors", result.problems}};
}

// Queues the item of the configuration object the cursor stands before (any
// other value reads as an empty object); its script, if it has one, is
// checked while the file is read on.
void queueConfigurationItem(JsonCursor &value, const PlannedCheck &check, CheckQueue &queue)
{
    std::optional<ScriptSandbox::Job> script;
    OrbelJSON::OpenRead open =
        OrbelJSON::readStreamOpen(value, [&](const Draft &draft, const Qm::ScheduleProblems &schedules) {
            StoreCheck::Plan plan = check(draft, schedules);
            script = std::move(plan.script);
            return std::move(plan.problems);
        }, OrbelJSON::Keeping{.everyMember = false});
    if (!script) {
        const json members = std::move(open.members);
        queue.add(configurationItem(OrbelJSON::close(std::move(open)), members));
        return;
    }
    // Only what the item needs waits with it, not the draft.
    json members = json::object();
    for (const char *kept : {"name", "id"})
        if (open.members.contains(kept))
            members[kept] = std::move(open.members[kept]);
    open.members = json::object();
    if (open.draft) {
        Draft named(open.draft->target);
        named.name = std::move(open.draft->name);
        open.draft = std::move(named);
    }
    auto waiting = std::make_shared<OrbelJSON::OpenRead>(std::move(open));
    queue.add(std::move(*script), [waiting, members](const ScriptSandbox::Lines &problems) {
        return configurationItem(OrbelJSON::close(std::move(*waiting), problems), members);
    });
}

// Writes the report as its items come: "items" first, then "ok", which is
// known only at the end.
class Report {
public:
    explicit Report(std::ostream &out) : m_out(out), m_json(m_text)
    {
        m_json.beginObject();
        m_json.plainKey("items");
        m_json.beginArray();
        flush();
    }

    void add(const json &item)
    {
        try {
            m_json.value(item);
        } catch (const Json::NotWritable &) {
            m_json.value(json{{"name", "?"}, {"ok", false}, {"errors", {"書けません"}}});
        }
        flush();
        m_ok = m_ok && item["ok"].get<bool>();
    }

    int finish()
    {
        m_json.end();
        m_json.plainKey("ok");
        m_json.boolean(m_ok);
        m_json.end();
        m_text += '\n';
        flush();
        return m_ok ? 0 : 1;
    }

private:
    void flush()
    {
        m_out << m_text;
        m_text.clear();
    }

    std::ostream &m_out;
    std::string m_text; //!< what the writer has given since the last flush
    Json::Stream m_json;
    bool m_ok = true;
};

json unreadableItem(const std::string &path)
{
    return {{"name", lastComponent(path)}, {"ok", false}, {"errors", {"読めません"}}};
}

void addItems(const std::string &path, const PlannedCheck &check, Report &report)
{
    if (fs::path(withoutTrailingSlashes(path)).extension() == ".orbelext") {
        report.add(folderItem(path, completed(check)));
        return;
    }
    const auto bytes = SafeFile::read(path);
    // A file that names scripts will need the sandbox: its engine starts
    // while the file is read and judged.
    if (bytes && std::string_view(*bytes).find("\"script\"") != std::string_view::npos)
        ScriptWorker::warm();
    const JsonRead::Shape shape = bytes ? JsonRead::shape(*bytes) : JsonRead::Shape::NotJson;
    if (shape == JsonRead::Shape::NotJson) {
        report.add(unreadableItem(path));
        return;
    }
    // The text is known to be JSON: read it in one pass without its tree.
    JsonCursor cursor(*bytes);
    CheckQueue queue([&report](const json &item) { report.add(item); });
    if (shape == JsonRead::Shape::ArrayOfObjects)
        cursor.elements([&](JsonCursor &element) { queueConfigurationItem(element, check, queue); });
    else
        queueConfigurationItem(cursor, check, queue);
    queue.finish();
}

} // namespace

StoreCheck::Plan storePlan(const Draft &draft, const Qm::ScheduleProblems &schedules)
{
    return StoreCheck::plan(draft, &schedules);
}

int checkReport(const std::string &path, const PlannedCheck &check, std::ostream &out)
{
    Report report(out);
    addItems(path, check, report);
    return report.finish();
}

int stampReport(const std::string &path, const OrbelJSON::DraftCheck &check, std::ostream &out)
{
    const auto problems = OrbelJSON::stamp(fs::path(withoutTrailingSlashes(path)), check);
    const json report{{"ok", problems.empty()}, {"errors", problems}};
    out << Json::write(report) << '\n';
    return problems.empty() ? 0 : 1;
}

int check(const std::string &path, std::ostream &out)
{
    HeadlessScope scope;
    return checkReport(path, storePlan, out);
}

int stamp(const std::string &path, std::ostream &out)
{
    HeadlessScope scope;
    return stampReport(path, StoreCheck::problems, out);
}

} // namespace CheckCLI
