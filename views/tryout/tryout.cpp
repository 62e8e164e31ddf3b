/*
 * Stateless helpers behind the try-out panel: choosing the device shown, building the event
 * buttons from a draft's rules, and formatting the status texts from engine values.
 */
#include "views/tryout/tryout.h"

#include "device/qm.h"
#include "device/qmproblems.h"

#include <algorithm>
#include <cstdio>

namespace Tryout {

std::string shownDevice(const std::vector<std::string> &devices, const std::string &picked)
{
    // A pick the draft does not list is ignored: devices {"band", "ring"} with an empty pick gives
    // "band".
    if (std::find(devices.begin(), devices.end(), picked) != devices.end())
        return picked;
    return devices.empty() ? "ring" : devices.front();
}

std::string deviceName(const std::string &id)
{
    const Qm::Device *model = Qm::device(id);
    return model ? std::string(model->name) : id;
}

std::vector<EventButton> eventButtons(const std::vector<Rule2> &rules)
{
    // The fixed buttons always come first and are never checked for duplicates; only buttons from
    // index `fixed` onwards are compared.
    std::vector<EventButton> buttons{{"2回たたく", 1, 0}, {"3回たたく", 11, 0}, {"振った", 19, 0}, {"転んだ", 2, 0}};
    const auto fixed = buttons.size();
    for (const Rule2 &rule : rules) {
        EventButton button;
        // Rule events outside this set and 8 give no button.
        if (rule.ev == 3 || rule.ev == 4 || rule.ev == 5 || rule.ev == 6 || rule.ev == 7 || rule.ev == 17) {
            button = {Qm::eventName(rule.ev), static_cast<std::uint8_t>(rule.ev), 0};
        } else if (rule.ev == 8) {
            // The device takes one byte: an argument outside it cannot be sent.
            if (rule.evArg < 0 || rule.evArg > 255)
                continue;
            button = {Qm::eventName(8), 8, static_cast<std::uint8_t>(rule.evArg)};
            // An argument of 0 keeps the plain event name. So rules with arguments 0 and 3 make
            // two buttons, while two rules with argument 3 make one.
            if (rule.evArg >= 1)
                button.title += " · 友だち " + std::to_string(rule.evArg);
        } else {
            continue;
        }
        // Duplicates are found by title alone.
        const bool seen = std::any_of(buttons.begin() + static_cast<std::ptrdiff_t>(fixed), buttons.end(),
                                      [&](const EventButton &b) { return b.title == button.title; });
        if (!seen)
            buttons.push_back(button);
    }
    return buttons;
}

std::string clockText(std::uint32_t clock)
{
    // The all-ones value is the unknown-clock marker; the panel passes it when it has no engine.
    if (clock == 0xFFFFFFFFu)
        return "--:--";
    char text[16];
    // The clock is read as minutes and wrapped to one day: 1985 gives 545 minutes, which prints as
    // "9:05".
    std::snprintf(text, sizeof text, "%u:%02u", clock % 1440 / 60, clock % 60);
    return text;
}

std::string timerText(std::size_t index, std::int64_t msLeft)
{
    // Whole seconds, truncated: 125400 ms is 2 minutes and 125 − 120 = 5 seconds, so index 0 gives
    // "1 · 2:05".
    const long long minutes = msLeft / 60000;
    const long long seconds = msLeft / 1000 - minutes * 60;
    char text[64];
    std::snprintf(text, sizeof text, "%zu · %lld:%02lld", index + 1, minutes, seconds);
    return text;
}

std::vector<std::string> timerTexts(const std::array<std::int64_t, 4> &timers)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < timers.size(); ++i)
        if (timers[i] > 0)
            texts.push_back(timerText(i, timers[i]));
    return texts;
}

std::string byteText(std::size_t length) { return std::to_string(length) + " バイト"; }

std::string problemText(const std::vector<std::string> &problems)
{
    return problems.empty() ? "—" : problems.front();
}

} // namespace Tryout
