/*
 * Implements the two editing actions. Each one reads the draft from the action's text, appends one
 * rule or one schedule built from the action's parameters, and writes the draft back as text.
 * Parameters become the device's encodings by clamping to ranges or by picking the nearest table
 * entry, so out-of-range input is adjusted rather than refused. The count limits are checked
 * twice: first on the streamed count of kept records before parsing, then on the parsed draft.
 */
#include "shortcuts/ruleintents.h"

#include "device/nearest.h"
#include "device/qm.h"
#include "device/qmarg.h"
#include "device/qmproblems.h"
#include "model/orbeljson.h"
#include "shortcuts/intenttext.h"

#include <algorithm>
#include <span>

namespace Shortcuts {
namespace {

constexpr std::size_t kMaxRules = 24;
constexpr std::size_t kMaxSchedules = 7;

// The index 1..7 of the nearest entry of a table whose index 0 is its default.
std::int64_t nearestFromOne(std::int64_t value, std::span<const std::int64_t> table)
{
    // Index 0 is skipped, so the nearest index within the rest is shifted up by one: a nearest
    // match at position 2 of the subspan returns 3.
    return static_cast<std::int64_t>(Qm::nearestIndex(value, table.subspan(1))) + 1;
}

} // namespace

std::int64_t eventArgument(std::int64_t event, std::int64_t value)
{
    switch (Qm::argKind(event)) {
    case Qm::ArgKind::None: return 0;
    case Qm::ArgKind::Friend:
    case Qm::ArgKind::Timer:
    case Qm::ArgKind::Schedule: return Qm::eventValueRange.clamp(value);
    // Values below 1 take a fixed index instead of a nearest match; no other value ever lands on
    // the default at index 0.
    case Qm::ArgKind::Still: return value < 1 ? 4 : nearestFromOne(value, Qm::stillMin());
    case Qm::ArgKind::Steps: return value < 1 ? 5 : nearestFromOne(value, Qm::stepsGoal());
    }
    return 0;
}

std::int64_t actionArgument(const AddRuleIntent &intent)
{
    switch (intent.action) {
    case OrbelActionEnum::light: {
        // Unlike nearestFromOne(), the light's duration may match any index of lightSeconds, index
        // 0 included; seconds below 1 take index 7.
        const std::int64_t duration = intent.seconds < 1
                                          ? 7
                                          : static_cast<std::int64_t>(Qm::nearestIndex(intent.seconds, Qm::lightSeconds()));
        return Qm::LightArg{index(intent.lightColor), index(intent.lightPattern), duration}.pack();
    }
    case OrbelActionEnum::vibrate:
        return Qm::VibArg{index(intent.vibPattern), Qm::vibCountRange.clamp(intent.count)}.pack();
    case OrbelActionEnum::epaperNext: return Qm::faceNext;
    case OrbelActionEnum::epaper: return Qm::faceRange.clamp(intent.count);
    case OrbelActionEnum::timer: {
        // The count is rounded to the nearest timer choice, and that choice's value, not its
        // index, is what gets packed.
        const std::int64_t minutes = Qm::timerChoices()[Qm::nearestIndex(intent.count, Qm::timerChoices())];
        return Qm::packTimer(Qm::timerNumberRange.clamp(intent.timerNumber), minutes);
    }
    case OrbelActionEnum::sound: return Qm::soundRange.clamp(intent.count);
    case OrbelActionEnum::timerStop: return Qm::timerStopRange.clamp(intent.timerNumber);
    case OrbelActionEnum::quiet:
    case OrbelActionEnum::mode: return Qm::switchRange.clamp(intent.count);
    case OrbelActionEnum::notify: return Qm::notifyRange.clamp(intent.count);
    case OrbelActionEnum::nfcState: return Qm::nfcStateRange.clamp(intent.count);
    case OrbelActionEnum::stop: return 0;
    }
    return 0;
}

namespace {

IntentResult tooManyRules() { return IntentResult::failed("決まりは " + std::to_string(kMaxRules) + " 個まで"); }

IntentResult tooManySchedules()
{
    return IntentResult::failed("予定は " + std::to_string(kMaxSchedules) + " 個まで");
}

} // namespace

IntentResult AddRuleIntent::perform() const
{
    // A text already at the limit fails as it would once read, but before.
    auto start = editable(orbel, [](const KeptRecords &kept) {
        // Failing on the streamed count spares the parse of a text that already holds 24 rules.
        return kept.rules >= kMaxRules ? std::optional(tooManyRules()) : std::nullopt;
    });
    if (auto *failed = std::get_if<IntentResult>(&start))
        return *failed;
    Draft *d = &std::get<Draft>(start);
    const std::int64_t ev = number(event);
    Rule2 rule{ev, eventArgument(ev, eventValue), index(condition), number(action), actionArgument(*this)};
    // The same limit is applied to the parsed draft, so a text with 24 rules never gets a 25th.
    if (d->rules2.size() >= kMaxRules)
        return tooManyRules();
    d->rules2.push_back(rule);
    return written(*d);
}

IntentResult AddScheduleIntent::perform() const
{
    auto start = editable(orbel, [](const KeptRecords &kept) {
        return kept.schedules >= kMaxSchedules ? std::optional(tooManySchedules()) : std::nullopt;
    });
    if (auto *failed = std::get_if<IntentResult>(&start))
        return *failed;
    Draft *d = &std::get<Draft>(start);
    if (d->schedules.size() >= kMaxSchedules)
        return tooManySchedules();
    Sched sched; // the defaults are those of the kind's unused fields
    sched.kind = rawValue(kind);
    // Only the fields of the chosen kind are set; the other kind's fields keep their defaults.
    if (kind == ScheduleKindEnum::daily) {
        sched.h = Qm::hourRange.clamp(hour);
        sched.m = Qm::minuteRange.clamp(minute);
        sched.days = weekdays ? 31 : 0;
    } else {
        sched.min = Qm::intervalRange.clamp(every);
        sched.from = Qm::hourRange.clamp(from);
        sched.to = Qm::hourRange.clamp(to);
    }
    d->schedules.push_back(sched);
    return written(*d);
}

} // namespace Shortcuts
