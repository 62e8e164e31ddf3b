#include "shortcuts/checkintents.h"

#include "shortcuts/intenttext.h"
#include "store/composer.h"
#include "store/storecheck.h"

namespace Shortcuts {
namespace {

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

// The strict reading of a parsed text; a text that was not one JSON object has the one problem.
OrbelJSON::Read read(const std::optional<nlohmann::json> &object, const OrbelJSON::DraftCheck &check)
{
    if (!object)
        return {std::nullopt, {"JSON として読めません"}};
    return OrbelJSON::read(*object, check);
}

} // namespace

OrbelJSON::Read readOrbel(std::string_view text, const OrbelJSON::DraftCheck &check)
{
    return read(orbelObject(text), check);
}

bool readingRunsScripts(const nlohmann::json &object)
{
    const auto target = object.find("target");
    if (target == object.end() || !target->is_string())
        return false;
    const std::optional<Target> known = Target::fromRaw(target->get_ref<const std::string &>());
    return known && !known->carriesRules();
}

IntentResult CheckOrbelIntent::perform(const OrbelJSON::DraftCheck &check) const
{
    const auto read = readOrbel(orbel, check ? check : OrbelJSON::DraftCheck(StoreCheck::problems));
    return IntentResult::done(read.problems.empty() ? "OK" : lines(read.problems));
}

IntentResult CheckOrbelIntent::judge(const std::optional<nlohmann::json> &object)
{
    const auto read = Shortcuts::read(object, StoreCheck::problems);
    return IntentResult::done(read.problems.empty() ? "OK" : lines(read.problems));
}

ReadOrbelIntent::Reading ReadOrbelIntent::read() const
{
    return read(orbelObject(orbel));
}

ReadOrbelIntent::Reading ReadOrbelIntent::read(const std::optional<nlohmann::json> &object)
{
    auto read = Shortcuts::read(object, StoreCheck::problems);
    if (!read.draft)
        return {std::nullopt, IntentResult::failed("Orbel Composer では読めません:\n" + lines(read.problems))};
    std::string name = read.draft->name;
    return {std::move(read.draft), IntentResult::done(std::move(name))};
}

std::vector<ReadOrbelIntent::Added> ReadOrbelIntent::add(Composer &store, std::vector<Draft> drafts)
{
    std::vector<Added> added;
    added.reserve(drafts.size());
    for (Draft &d : drafts) {
        d.id = QUuid::createUuid();
        d.updated = momentNow();
        added.push_back({d.id, std::nullopt});
    }
    const std::vector<std::optional<std::string>> refusals = store.addDrafts(std::move(drafts));
    for (std::size_t i = 0; i < added.size(); ++i)
        added[i].refused = refusals[i];
    return added;
}

void ReadOrbelIntent::show(Composer &store, const QUuid &id)
{
    const Draft *added = store.find(id);
    if (!added)
        return; // deleted before it could be shown
    store.setTarget(added->target);
    store.setSelectedID(id);
}

IntentResult ReadOrbelIntent::perform(Composer &store) const
{
    Reading reading = read();
    if (!reading.draft)
        return reading.result;
    std::vector<Draft> one;
    one.push_back(std::move(*reading.draft));
    const Added added = add(store, std::move(one)).front();
    if (added.refused)
        return IntentResult::failed(*added.refused);
    show(store, added.id);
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
