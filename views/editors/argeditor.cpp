#include "views/editors/argeditor.h"

#include "device/qm.h"
#include "device/qmarg.h"

#include <algorithm>

namespace ArgEditor {
namespace {

template <typename Names>
Choices indexed(const Names &names)
{
    Choices choices;
    std::int64_t value = 0;
    for (const auto &name : names)
        choices.push_back({std::string(name), value++});
    return choices;
}

Choices numbered(std::int64_t from, std::int64_t to)
{
    Choices choices;
    for (std::int64_t n = from; n <= to; ++n)
        choices.push_back({std::to_string(n), n});
    return choices;
}

} // namespace

Kind kindOf(std::int64_t act)
{
    switch (act) {
    case 1: return Kind::Light;
    case 2: return Kind::Vibrate;
    case 3: return Kind::Epaper;
    case 4: return Kind::TimerStart;
    case 5: return Kind::Sound;
    case 6: return Kind::TimerStop;
    case 7: return Kind::Quiet;
    case 8: return Kind::Notify;
    case 9: return Kind::NfcState;
    case 10: return Kind::Mode;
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
Choices timerNumbers() { return numbered(1, 4); }

Choices timerMinutes(std::int64_t arg)
{
    Choices choices;
    for (const std::int64_t minutes : Qm::timerChoices())
        choices.push_back({std::to_string(minutes) + " 分", minutes});
    if (Qm::TimerArg::read(arg).minutes == 0)
        choices.push_back({"-", 0});
    return choices;
}

Choices timerStops()
{
    Choices choices{{"全部", 0}};
    const Choices numbers = numbered(1, 4);
    choices.insert(choices.end(), numbers.begin(), numbers.end());
    return choices;
}

Choices quietChoices() { return indexed(Qm::switchName); }
Choices notifyChoices() { return indexed(Qm::notifyMsg); }
Choices modeChoices() { return indexed(Qm::modeName); }

std::int64_t faceCount(const std::vector<std::string> &devices)
{
    return std::find(devices.begin(), devices.end(), "ring") != devices.end() ? 5 : 9;
}

std::int64_t stepped(std::int64_t value, std::int64_t delta, std::int64_t low, std::int64_t high)
{
    // Bring a stored extreme near the range first, so adding cannot overflow.
    return std::clamp(std::clamp(value, low - 1, high + 1) + delta, low, high);
}

std::int64_t withLightColour(std::int64_t arg, std::int64_t colour)
{
    Qm::LightArg light = Qm::LightArg::read(arg);
    light.colour = colour;
    return light.pack();
}

std::int64_t withLightPattern(std::int64_t arg, std::int64_t pattern)
{
    Qm::LightArg light = Qm::LightArg::read(arg);
    light.pattern = pattern;
    return light.pack();
}

std::int64_t withLightDuration(std::int64_t arg, std::int64_t duration)
{
    Qm::LightArg light = Qm::LightArg::read(arg);
    light.duration = duration;
    return light.pack();
}

std::int64_t withVibPattern(std::int64_t arg, std::int64_t pattern)
{
    Qm::VibArg vib = Qm::VibArg::read(arg);
    vib.pattern = pattern;
    return vib.pack();
}

std::int64_t withVibCount(std::int64_t arg, std::int64_t count)
{
    Qm::VibArg vib = Qm::VibArg::read(arg);
    vib.count = std::clamp(count, vibCountMin, vibCountMax);
    return vib.pack();
}

std::int64_t withTimerNumber(std::int64_t arg, std::int64_t number)
{
    Qm::TimerArg timer = Qm::TimerArg::read(arg);
    timer.number = number;
    if (timer.minutes <= 0)
        timer.minutes = 1;
    return timer.pack();
}

std::int64_t withTimerMinutes(std::int64_t arg, std::int64_t minutes)
{
    Qm::TimerArg timer = Qm::TimerArg::read(arg);
    timer.minutes = minutes;
    return timer.pack();
}

} // namespace ArgEditor
