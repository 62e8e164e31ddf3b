/*
 * Describes the screenshot mode's seven screens, each a target with an optional draft taken from
 * the templates, and puts them into the store one at a time. prepared() completes a screen's
 * draft, and show() sets the store's target and then its drafts and selection. selfCheckLines()
 * runs the voice template through the store's check and the script sandbox.
 */
#include "app/snap/snapscreens.h"

#include "model/templates.h"
#include "store/composer.h"
#include "store/scriptsandbox.h"
#include "store/storecheck.h"
#include "support/jsonwriter.h"

namespace SnapScreens {
namespace {

// An index past the end gives no draft instead of failing, so that screen shows its target's empty
// state; the belt screen asks for the second rule.
std::optional<Draft> nth(const std::vector<Draft> &drafts, std::size_t index)
{
    if (index < drafts.size())
        return drafts[index];
    return std::nullopt;
}

Draft voiceTemplate()
{
    Draft voice = Templates::voiceTalk();
    // The same retargeted template serves both the tov screen and the self-check lines.
    voice.target = Target::tov;
    return voice;
}

} // namespace

std::vector<Screen> screens()
{
    return {
        {"0-ring", Target::ring, nth(Templates::rules(Target::ring), 0)},
        {"0b-belt", Target::belt, nth(Templates::rules(Target::belt), 1)},
        {"1-shoe", Target::shoe, nth(Templates::rules(Target::shoe), 0)},
        {"2-pomo", Target::pomo, nth(Templates::rules(Target::pomo), 0)},
        {"3-tov", Target::tov, voiceTemplate()},
        {"4-zunt", Target::zunt, Draft::blank(Target::zunt)},
        {"5-glm-empty", Target::glm, std::nullopt},
    };
}

std::optional<Draft> prepared(const Screen &screen)
{
    if (!screen.draft)
        return std::nullopt;
    Draft draft = *screen.draft;
    // The target always comes from the screen, whatever the template's own is, and an empty name
    // takes the target's title.
    draft.target = screen.target;
    if (draft.name.empty())
        draft.name = std::string(screen.target.title());
    return draft;
}

void show(Composer &store, const Screen &screen)
{
    if (store.target() != screen.target)
        store.setTarget(screen.target);
    if (const auto draft = prepared(screen)) {
        store.setDrafts({*draft});
        store.setSelectedID(draft->id);
    } else {
        store.setDrafts({});
        store.setSelectedID(std::nullopt);
    }
}

std::string bracketed(const std::vector<std::string> &texts)
{
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The separator goes before every text but the first, so {"a", "b"} gives ["a", "b"].
        if (i)
            out += ", ";
        out += Json::write(nlohmann::json(texts[i]));
    }
    return out + "]";
}

std::vector<std::string> selfCheckLines()
{
    const Draft voice = voiceTemplate();
    const StoreCheck::Outcome check = StoreCheck::check(voice);
    Draft broken = voice;
    // The parenthesis and brace are left open, so the check of this copy reports problems.
    broken.script = "function talk( {";
    return {
        "check voice-talk: ok=" + std::string(check.ok ? "true" : "false") + " " + bracketed(check.problems),
        "try talk(): " + bracketed(ScriptSandbox::tryRun(voice.script, "talk")),
        "check broken: " + bracketed(StoreCheck::check(broken).problems),
    };
}

} // namespace SnapScreens
