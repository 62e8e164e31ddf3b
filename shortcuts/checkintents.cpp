/*
 * Reads an item's configuration text strictly and either reports its problems or imports it into
 * the Composer store. Every reading first checks the text's size, so an over-long text is refused
 * unparsed with the same single problem as a text that is not JSON. openReading() keeps the script
 * job that the store's check plans, so the caller can run it and fold its lines in with close().
 * ReadOrbelIntent::perform() runs read(), then add() with the draft shown, then waits for the
 * store's save, and takeBack() undoes the import when that save fails.
 */
#include "shortcuts/checkintents.h"

#include "shortcuts/intenttext.h"
#include "store/composer.h"
#include "store/storecheck.h"

namespace Shortcuts {
namespace {

// Joins with a newline between problems and none after the last: {"a","b"} gives "a\nb", and no
// problems give an empty string.
std::string lines(const std::vector<std::string> &problems)
{
    std::string joined;
    for (const std::string &problem : problems) {
        if (!joined.empty())
            joined += '\n';
        joined += problem;
    }
    return joined;
}

// What a text gives that is not one JSON object, or is longer than the actions read.
OrbelJSON::Read notAnObject()
{
    return {std::nullopt, {"JSON として読めません"}};
}

} // namespace

OrbelJSON::Read readOrbel(std::string_view text, const OrbelJSON::DraftCheck &check)
{
    std::optional<OrbelJSON::Read> read;
    // Texts past kMaxOrbelBytes are never parsed; an empty read from either cause becomes
    // notAnObject().
    if (text.size() <= kMaxOrbelBytes)
        read = OrbelJSON::readText(text, check);
    return read ? std::move(*read) : notAnObject();
}

OrbelJSON::Read OpenReading::close(const ScriptSandbox::Lines &scriptProblems)
{
    if (!open)
        return notAnObject();
    return OrbelJSON::close(std::move(*open), scriptProblems);
}

OpenReading openReading(std::string_view text, std::size_t keptSchedules)
{
    OpenReading reading;
    if (text.size() > kMaxOrbelBytes)
        return reading;
    // The check runs inside the reader: it hands back the plan's problems and parks the plan's
    // script in reading.script, for the caller to run before close().
    reading.open = OrbelJSON::readTextOpen(text, [&reading](const Draft &d, const Qm::ScheduleProblems &schedules) {
        StoreCheck::Plan plan = StoreCheck::plan(d, &schedules);
        reading.script = std::move(plan.script);
        return std::move(plan.problems);
    }, keptSchedules);
    if (!reading.open)
        reading.script.reset(); // a text that is not JSON runs nothing
    return reading;
}

IntentResult CheckOrbelIntent::perform(const OrbelJSON::DraftCheck &check) const
{
    // An empty check falls back to the store's own draft check.
    return judge(readOrbel(orbel, check ? check : OrbelJSON::DraftCheck(StoreCheck::problems)));
}

IntentResult CheckOrbelIntent::judge(const OrbelJSON::Read &read)
{
    return IntentResult::done(read.problems.empty() ? "OK" : lines(read.problems));
}

ReadOrbelIntent::Reading ReadOrbelIntent::read() const
{
    return read(readOrbel(orbel, StoreCheck::problems));
}

ReadOrbelIntent::Reading ReadOrbelIntent::read(OrbelJSON::Read read)
{
    if (!read.draft)
        return {std::nullopt, IntentResult::failed("Orbel Composer では読めません:\n" + lines(read.problems))};
    // The name is copied first because the draft itself is moved into the returned Reading.
    std::string name = read.draft->name;
    return {std::move(read.draft), IntentResult::done(std::move(name))};
}

ReadOrbelIntent::Import ReadOrbelIntent::add(Composer &store, std::vector<Draft> drafts, bool showLast)
{
    store.lookAtFile(); // a drafts file put in place meanwhile is what the import joins
    Import import;
    import.added.reserve(drafts.size());
    for (Draft &d : drafts) {
        d.id = QUuid::createUuid();
        d.updated = momentNow();
        import.added.push_back({d.id, std::nullopt});
    }
    // This is taken before addDrafts(), which with showLast switches the store's target and
    // selection.
    const Import::Before before{store.target(), store.selectedID()};
    const std::vector<std::optional<std::string>> refusals = store.addDrafts(std::move(drafts), showLast);
    for (std::size_t i = 0; i < import.added.size(); ++i) {
        import.added[i].refused = refusals[i];
        // The snapshot is kept only when showLast is set and at least one draft was accepted, so
        // an import that showed nothing restores nothing.
        if (showLast && !refusals[i])
            import.before = before;
    }
    return import;
}

void ReadOrbelIntent::takeBack(Composer &store, const Import &import)
{
    std::vector<QUuid> ids;
    for (const Added &a : import.added)
        if (!a.refused)
            ids.push_back(a.id);
    if (ids.empty())
        return;
    // The last accepted draft is the one that add() showed.
    const Draft *shown = store.find(ids.back());
    // This restores only while the store still shows that draft on its target, so a selection
    // changed since the import is left alone. The lookup runs before deleteDrafts() removes the
    // draft.
    if (import.before && shown && store.selectedID() == shown->id && store.target() == shown->target) {
        store.setTarget(import.before->target);
        store.setSelectedID(import.before->selection);
    }
    store.deleteDrafts(ids);
}

void ReadOrbelIntent::show(Composer &store, const QUuid &id)
{
    const Draft *added = store.find(id);
    if (!added)
        return; // deleted before it could be shown
    store.setTarget(added->target);
    store.setSelectedID(id);
    store.save(); // the target is the user default the next start opens on
}

IntentResult ReadOrbelIntent::perform(Composer &store) const
{
    Reading reading = read();
    if (!reading.draft)
        return reading.result;
    std::vector<Draft> one;
    one.push_back(std::move(*reading.draft));
    const Import import = add(store, std::move(one), true);
    if (import.added.front().refused)
        return IntentResult::failed(*import.added.front().refused);
    // Outer empty means the save has not reported yet; inner empty means it saved; inner text is
    // the save's failure.
    std::optional<std::optional<std::string>> problem;
    store.whenSaved([&problem](const std::optional<std::string> &p) { problem = p; });
    if (!problem)
        store.waitSaved();
    if (problem && *problem) {
        takeBack(store, import);
        return IntentResult::failed(**problem);
    }
    return reading.result;
}

std::array<AppShortcut, 2> appShortcuts()
{
    const std::string app(kAppName);
    return {{
        {"ReadOrbel", app + " で Orbel を読む", "Orbel を読む", "square.and.arrow.down"},
        {"CheckOrbel", app + " で Orbel を確かめる", "Orbel を確かめる", "checkmark.seal"},
    }};
}

} // namespace Shortcuts
