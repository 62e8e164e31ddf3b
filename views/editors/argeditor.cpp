/*
 * Builds picker entries from the Qm name tables and ranges, and maps an action code to its editor
 * kind and then to a QML name. Each with… writer rewrites one field of an argument byte by reading
 * the stored byte into its layout, changing that field and packing it again.
 */
#include "views/editors/argeditor.h"

#include "device/qm.h"
#include "device/qmarg.h"

#include <algorithm>

namespace ArgEditor {
namespace {

// Values run 0, 1, 2… in table order, so an entry's value is its position among the names.
template <typename Names>
Choices indexed(const Names &names)
{
    Choices choices;
    std::int64_t value = 0;
    for (const auto &name : names)
        choices.push_back({std::string(name), value++});
    return choices;
}

// Both ends are inclusive: low 1 and high 4 give the four entries "1" to "4".
Choices numbered(Qm::ArgRange range)
{
    Choices choices;
    for (std::int64_t n = range.low; n <= range.high; ++n)
        choices.push_back({std::to_string(n), n});
    return choices;
}

// The byte with one field of its layout replaced, the others as `arg` holds them.
template <typename Layout>
std::int64_t withField(std::int64_t arg, std::int64_t Layout::*field, std::int64_t value)
{
    // Every field is read from arg and only the one named by the member pointer is replaced, so
    // the others are packed back as stored.
    Layout fields = Layout::read(arg);
    fields.*field = value;
    return fields.pack();
}

} // namespace

Kind kindOf(std::int64_t act)
{
    switch (act) {
    case QM_ACT_LIGHT: return Kind::Light;
    case QM_ACT_VIB: return Kind::Vibrate;
    case QM_ACT_EPAPER: return Kind::Epaper;
    case QM_ACT_TIMER: return Kind::TimerStart;
    case QM_ACT_SOUND: return Kind::Sound;
    case QM_ACT_TIMER_STOP: return Kind::TimerStop;
    case QM_ACT_QUIET: return Kind::Quiet;
    case QM_ACT_NOTIFY: return Kind::Notify;
    case QM_ACT_NFC_STATE: return Kind::NfcState;
    case QM_ACT_MODE: return Kind::Mode;
    // Any code not listed gets Kind::None, whose name is the empty string.
    default: return Kind::None;
    }
}

std::string kindName(Kind kind)
{
    switch (kind) {
    case Kind::Light: return "light";
    case Kind::Vibrate: return "vibrate";
    case Kind::Epaper: return "epaper";
    case Kind::TimerStart: return "timerStart";
    case Kind::Sound: return "sound";
    case Kind::TimerStop: return "timerStop";
    case Kind::Quiet: return "quiet";
    case Kind::Notify: return "notify";
    case Kind::NfcState: return "nfcState";
    case Kind::Mode: return "mode";
    case Kind::None: break;
    }
    return "";
}

Choices lightPatterns() { return indexed(Qm::lightPatternName); }
Choices lightDurations() { return indexed(Qm::lightDurName); }
Choices vibPatterns() { return indexed(Qm::vibPatternName); }
Choices timerNumbers() { return numbered(Qm::timerNumberRange); }

Choices timerMinutes(std::int64_t arg)
{
    Choices choices;
    for (const std::int64_t minutes : Qm::timerChoices())
        choices.push_back({std::to_string(minutes) + " 分", minutes});
    // The "-" entry is offered only when the stored minutes are 0, so that stored value has an
    // entry.
    if (Qm::TimerArg::read(arg).minutes == 0)
        choices.push_back({"-", 0});
    return choices;
}

Choices timerStops()
{
    // The all entry takes timerStopRange.low as its value, and every timer number follows it.
    Choices choices{{"全部", Qm::timerStopRange.low}};
    const Choices numbers = numbered(Qm::timerNumberRange);
    choices.insert(choices.end(), numbers.begin(), numbers.end());
    return choices;
}

Choices quietChoices() { return indexed(Qm::switchName); }
Choices notifyChoices() { return indexed(Qm::notifyMsg); }
Choices modeChoices() { return indexed(Qm::modeName); }

std::int64_t faceCount(const std::vector<std::string> &devices)
{
    // The ring's smaller face range applies as soon as "ring" is among the devices; the count is
    // inclusive, high − low + 1.
    const Qm::ArgRange faces =
        std::find(devices.begin(), devices.end(), "ring") != devices.end() ? Qm::ringFaceRange : Qm::faceRange;
    return faces.high - faces.low + 1;
}

// With low 1 and high 31, a stored 200 and delta −1 clamps to 32, then gives 31; a stored 0 and
// delta +1 gives 1.
std::int64_t stepped(std::int64_t value, std::int64_t delta, std::int64_t low, std::int64_t high)
{
    // Bring a stored extreme near the range first, so adding cannot overflow.
    return std::clamp(std::clamp(value, low - 1, high + 1) + delta, low, high);
}

std::int64_t withLightColour(std::int64_t arg, std::int64_t colour)
{
    return withField(arg, &Qm::LightArg::colour, colour);
}

std::int64_t withLightPattern(std::int64_t arg, std::int64_t pattern)
{
    return withField(arg, &Qm::LightArg::pattern, pattern);
}

std::int64_t withLightDuration(std::int64_t arg, std::int64_t duration)
{
    return withField(arg, &Qm::LightArg::duration, duration);
}

std::int64_t withVibPattern(std::int64_t arg, std::int64_t pattern)
{
    return withField(arg, &Qm::VibArg::pattern, pattern);
}

std::int64_t withVibCount(std::int64_t arg, std::int64_t count)
{
    // Only the count is clamped here; the other with… writers pass their value as given.
    return withField(arg, &Qm::VibArg::count, Qm::vibCountRange.clamp(count));
}

std::int64_t withTimerNumber(std::int64_t arg, std::int64_t number)
{
    Qm::TimerArg timer = Qm::TimerArg::read(arg);
    timer.number = number;
    // Minutes of 0 or less become 1, so the packed timer carries at least one minute.
    if (timer.minutes <= 0)
        timer.minutes = 1;
    return timer.pack();
}

std::int64_t withTimerMinutes(std::int64_t arg, std::int64_t minutes)
{
    return withField(arg, &Qm::TimerArg::minutes, minutes);
}

} // namespace ArgEditor
