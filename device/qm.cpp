/*
 * Builds the composer's copies of the device library's number tables and wearable profiles, each
 * once on first call through a function-local static, and hands out references to them; device()
 * searches the wearable table that devices() builds.
 */
#include "device/qm.h"

#include "qmos/pack.h"

#include <cstddef>

namespace Qm {
namespace {

// A table of N numbers, entry i given by `entry(i)`.
template <std::size_t N, typename Entry>
std::array<std::int64_t, N> tabulated(Entry entry)
{
    std::array<std::int64_t, N> numbers{};
    for (std::size_t i = 0; i < N; ++i)
        numbers[i] = static_cast<std::int64_t>(entry(i));
    return numbers;
}

} // namespace

const std::array<std::int64_t, 7> &lightSeconds()
{
    // Integer division truncates each duration to whole seconds.
    static const auto seconds = tabulated<7>([](std::size_t i) { return qmos_light_ms[i] / 1000; });
    return seconds;
}

const std::array<std::int64_t, 8> &stepsGoal()
{
    static const auto goals = tabulated<8>([](std::size_t i) { return qmos_steps_goal[i]; });
    return goals;
}

const std::array<std::int64_t, 8> &stillMin()
{
    static const auto minutes = tabulated<8>([](std::size_t i) { return qmos_still_min[i]; });
    return minutes;
}

const std::array<std::int64_t, 63> &timerChoices()
{
    // Index i holds code i + 1, because code 0 means no timer: index 0 gives code 1, one minute,
    // and index 62 gives code 63, 180 minutes.
    static const auto minutes =
        tabulated<63>([](std::size_t i) { return qmos_timer_minutes(static_cast<std::uint8_t>(i + 1)); });
    return minutes;
}

const std::array<std::pair<std::string_view, Device>, 3> &devices()
{
    static const std::array<std::pair<std::string_view, Device>, 3> all = [] {
        // Entry n holds the name and profile of device number n.
        std::array<std::pair<std::string_view, Device>, 3> table{};
        for (std::uint32_t number = 0; number < table.size(); ++number) {
            const qm_profile_t &profile = *qm_profile(number);
            table[number] = {qmos_device_name(number),
                             {profile.id, profile.name, profile.caps, profile.faces, profile.segments, profile.leds}};
        }
        return table;
    }();
    return all;
}

const Device *device(std::string_view id)
{
    // The returned pointer points into the static table, so it stays valid until the program ends.
    for (const auto &[key, model] : devices())
        if (key == id)
            return &model;
    return nullptr;
}

} // namespace Qm
