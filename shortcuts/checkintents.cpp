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

} // namespace

OrbelJSON::Read readOrbel(std::string_view text, const OrbelJSON::DraftCheck &check)
{
    const auto object = orbelObject(text);
    if (!object)
        return {std::nullopt, {"JSON として読めません"}};
    return OrbelJSON::read(*object, check);
}

IntentResult CheckOrbelIntent::perform(const OrbelJSON::DraftCheck &check) const
{
    const auto read = readOrbel(orbel, check ? check : OrbelJSON::DraftCheck(StoreCheck::problems));
    return IntentResult::done(read.problems.empty() ? "OK" : lines(read.problems));
}

ReadOrbelIntent::Reading ReadOrbelIntent::read(Composer &store) const
{
    auto read = readOrbel(orbel, [&store](const Draft &d) { return store.check(d).problems; });
    if (!read.draft)
        return {std::nullopt, IntentResult::failed("Orbel Composer では読めません:\n" + lines(read.problems))};
    std::string name = read.draft->name;
    return {std::move(read.draft), IntentResult::done(std::move(name))};
}

std::optional<std::string> ReadOrbelIntent::add(Composer &store, Draft &draft)
{
    draft.id = QUuid::createUuid();
    draft.updated = momentNow();
    if (!store.addDraft(draft))
        return store.tooLarge(draft);
    return std::nullopt;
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
    Reading reading = read(store);
    if (!reading.draft)
        return reading.result;
    if (const auto refused = add(store, *reading.draft))
        return IntentResult::failed(*refused);
    show(store, reading.draft->id);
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
