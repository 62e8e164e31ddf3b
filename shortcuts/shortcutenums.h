#pragma once
// The choices of the Shortcuts actions' parameters. Each enumeration has a
// type title, its cases in the order they are offered, a title per case and a
// raw value per case (the case's name as text). Six of them carry a device
// code (an event or action number, or a colour, pattern or condition index)
// and take their titles from the device tables (Qm); the targets mirror
// `Target`; the raw values of the other five are what the actions store in a draft.
//
// Three raw values are C++ keywords ("short", "long", "double"); their cases
// carry a trailing underscore, the raw values stay as they are.

#include "device/qm.h"
#include "model/target.h"
#include "qmos/tables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Shortcuts {

enum class OrbelTargetEnum {
    shoe = Target::shoe, ring = Target::ring, belt = Target::belt, pomo = Target::pomo,
    zunt = Target::zunt, tov = Target::tov,   glm = Target::glm,   snv = Target::snv,
};
enum class OrbelEventEnum {
    tap2, fall, pass, roomIn, roomOut, onsenIn, onsenOut, pomoMessage, timer, lowBattery,
    tap3, schedule, still, steps, charge, charged, find, boot, shake,
};
enum class OrbelActionEnum { light, vibrate, epaperNext, timer, sound, epaper, timerStop, quiet, notify, nfcState, mode, stop };
enum class LightColorEnum { white, green, orange, red, blue, rainbow, purple, pink };
enum class LightPatternEnum { solid, blink, breathe, spin };
enum class VibPatternEnum { short_, long_, double_, triple, heartbeat, sos, rise, soft };
enum class ConditionEnum { always, notQuiet, mode1, mode0 };
enum class ScheduleKindEnum { daily, every };
enum class PaletteEnum { pink, red, orange, green, blue, purple, gray };
enum class ControlTypeEnum { button, slider, toggle, text, choice };
enum class ZuntKindEnum { script, ai, shortcut, builtin };
enum class ZuntInputEnum { url, text, selection };

//! One case: its value, raw value, title, and its device code (0 for the
//! enumerations that carry none).
template <typename E>
struct EnumCase {
    E value;
    std::string_view raw;
    std::string_view title;
    std::int64_t code = 0;
};

//! A case that carries a device code. Its title is the name the device
//! table gives the code, unless it has a title of its own.
template <typename E>
struct CodedCase {
    E value;
    std::string_view raw;
    std::int64_t code;
    std::string_view title = {};
};

//! The cases of `coded`, titled by `names` (a table of Qm: by number or by index).
template <typename E, typename Names, std::size_t N>
constexpr std::array<EnumCase<E>, N> titledBy(const Names &names, const CodedCase<E> (&coded)[N])
{
    std::array<EnumCase<E>, N> cases{};
    for (std::size_t i = 0; i < N; ++i)
        cases[i] = {coded[i].value, coded[i].raw,
                    coded[i].title.empty() ? Qm::nameOf(names, coded[i].code) : coded[i].title, coded[i].code};
    return cases;
}

//! The table of an enumeration: `typeTitle` and `cases` in offered order.
template <typename E>
struct AppEnum;

template <>
struct AppEnum<OrbelTargetEnum> {
    using E = OrbelTargetEnum;
    static constexpr std::string_view typeTitle = "対象";
    // The draft targets one for one, in their order (each case is its target's value).
    static constexpr std::array<EnumCase<E>, Target::count> cases = [] {
        std::array<EnumCase<E>, Target::count> all{};
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Target target(static_cast<Target::Value>(i));
            all[i] = {static_cast<E>(i), target.raw(), target.title()};
        }
        return all;
    }();
};

template <>
struct AppEnum<OrbelEventEnum> {
    using E = OrbelEventEnum;
    static constexpr std::string_view typeTitle = "出来事";
    static constexpr std::array<EnumCase<E>, 19> cases = titledBy<E>(Qm::events, {
        {E::tap2, "tap2", QM_EV_TAP2},
        {E::fall, "fall", QM_EV_FALL},
        {E::pass, "pass", QM_EV_PASS},
        {E::roomIn, "roomIn", QM_EV_ROOM_IN},
        {E::roomOut, "roomOut", QM_EV_ROOM_OUT},
        {E::onsenIn, "onsenIn", QM_EV_ONSEN_IN},
        {E::onsenOut, "onsenOut", QM_EV_ONSEN_OUT},
        {E::pomoMessage, "pomoMessage", QM_EV_POMO_MSG},
        {E::timer, "timer", QM_EV_TIMER},
        {E::lowBattery, "lowBattery", QM_EV_LOW_BATT},
        {E::tap3, "tap3", QM_EV_TAP3},
        {E::schedule, "schedule", QM_EV_SCHEDULE},
        {E::still, "still", QM_EV_STILL},
        {E::steps, "steps", QM_EV_STEPS},
        {E::charge, "charge", QM_EV_CHARGE},
        {E::charged, "charged", QM_EV_CHARGED},
        {E::find, "find", QM_EV_FIND},
        {E::boot, "boot", QM_EV_BOOT},
        {E::shake, "shake", QM_EV_SHAKE},
    });
};

template <>
struct AppEnum<OrbelActionEnum> {
    using E = OrbelActionEnum;
    static constexpr std::string_view typeTitle = "動作";
    // epaperNext and epaper share the action number; their arguments differ,
    // and so do their titles from the editors' one "電子ペーパー".
    static constexpr std::array<EnumCase<E>, 12> cases = titledBy<E>(Qm::acts, {
        {E::light, "light", QM_ACT_LIGHT},
        {E::vibrate, "vibrate", QM_ACT_VIB},
        {E::epaperNext, "epaperNext", QM_ACT_EPAPER, "電子ペーパーを次へ"},
        {E::timer, "timer", QM_ACT_TIMER},
        {E::sound, "sound", QM_ACT_SOUND},
        {E::epaper, "epaper", QM_ACT_EPAPER, "電子ペーパーの面"},
        {E::timerStop, "timerStop", QM_ACT_TIMER_STOP},
        {E::quiet, "quiet", QM_ACT_QUIET},
        {E::notify, "notify", QM_ACT_NOTIFY},
        {E::nfcState, "nfcState", QM_ACT_NFC_STATE},
        {E::mode, "mode", QM_ACT_MODE},
        {E::stop, "stop", QM_ACT_STOP},
    });
};

template <>
struct AppEnum<LightColorEnum> {
    using E = LightColorEnum;
    static constexpr std::string_view typeTitle = "光の色";
    // The rainbow is offered sixth but has the last device index.
    static constexpr std::array<EnumCase<E>, 8> cases = titledBy<E>(Qm::lightColorName, {
        {E::white, "white", 0}, {E::green, "green", 1},   {E::orange, "orange", 2}, {E::red, "red", 3},
        {E::blue, "blue", 4},   {E::rainbow, "rainbow", 7}, {E::purple, "purple", 5}, {E::pink, "pink", 6},
    });
};

template <>
struct AppEnum<LightPatternEnum> {
    using E = LightPatternEnum;
    static constexpr std::string_view typeTitle = "光り方";
    static constexpr std::array<EnumCase<E>, 4> cases = titledBy<E>(Qm::lightPatternName, {
        {E::solid, "solid", 0}, {E::blink, "blink", 1}, {E::breathe, "breathe", 2}, {E::spin, "spin", 3},
    });
};

template <>
struct AppEnum<VibPatternEnum> {
    using E = VibPatternEnum;
    static constexpr std::string_view typeTitle = "震え方";
    static constexpr std::array<EnumCase<E>, 8> cases = titledBy<E>(Qm::vibPatternName, {
        {E::short_, "short", 0},       {E::long_, "long", 1}, {E::double_, "double", 2}, {E::triple, "triple", 3},
        {E::heartbeat, "heartbeat", 4}, {E::sos, "sos", 5},   {E::rise, "rise", 6},     {E::soft, "soft", 7},
    });
};

template <>
struct AppEnum<ConditionEnum> {
    using E = ConditionEnum;
    static constexpr std::string_view typeTitle = "条件";
    static constexpr std::array<EnumCase<E>, 4> cases = titledBy<E>(Qm::conds, {
        {E::always, "always", QM_COND_ALWAYS}, {E::notQuiet, "notQuiet", QM_COND_NOT_QUIET}, {E::mode1, "mode1", QM_COND_MODE1}, {E::mode0, "mode0", QM_COND_MODE0},
    });
};

template <>
struct AppEnum<ScheduleKindEnum> {
    using E = ScheduleKindEnum;
    static constexpr std::string_view typeTitle = "予定";
    static constexpr std::array<EnumCase<E>, 2> cases{{{E::daily, "daily", "毎日"}, {E::every, "every", "くり返し"}}};
};

template <>
struct AppEnum<PaletteEnum> {
    using E = PaletteEnum;
    static constexpr std::string_view typeTitle = "色";
    static constexpr std::array<EnumCase<E>, 7> cases{{
        {E::pink, "pink", "桃"},   {E::red, "red", "赤"},   {E::orange, "orange", "橙"}, {E::green, "green", "緑"},
        {E::blue, "blue", "青"},   {E::purple, "purple", "紫"}, {E::gray, "gray", "灰"},
    }};
};

template <>
struct AppEnum<ControlTypeEnum> {
    using E = ControlTypeEnum;
    static constexpr std::string_view typeTitle = "部品";
    static constexpr std::array<EnumCase<E>, 5> cases{{
        {E::button, "button", "ボタン"}, {E::slider, "slider", "スライダー"}, {E::toggle, "toggle", "スイッチ"},
        {E::text, "text", "文字"},       {E::choice, "choice", "選ぶ"},
    }};
};

template <>
struct AppEnum<ZuntKindEnum> {
    using E = ZuntKindEnum;
    static constexpr std::string_view typeTitle = "種類";
    static constexpr std::array<EnumCase<E>, 4> cases{{
        {E::script, "script", "スクリプト"}, {E::ai, "ai", "AI"},
        {E::shortcut, "shortcut", "ショートカット"}, {E::builtin, "builtin", "組み込み"},
    }};
};

template <>
struct AppEnum<ZuntInputEnum> {
    using E = ZuntInputEnum;
    static constexpr std::string_view typeTitle = "渡すもの";
    static constexpr std::array<EnumCase<E>, 3> cases{{
        {E::url, "url", "URL"}, {E::text, "text", "本文"}, {E::selection, "selection", "選択"},
    }};
};

//! The table entry of a case; every case has exactly one.
template <typename E>
constexpr const EnumCase<E> &caseOf(E value)
{
    for (const EnumCase<E> &entry : AppEnum<E>::cases)
        if (entry.value == value)
            return entry;
    return AppEnum<E>::cases.front(); // unreachable: the tables list every case
}

template <typename E>
constexpr std::string_view rawValue(E value)
{
    return caseOf(value).raw;
}

template <typename E>
constexpr std::string_view title(E value)
{
    return caseOf(value).title;
}

//! The case whose raw value is exactly `raw` (case-sensitive), else nothing.
template <typename E>
constexpr std::optional<E> fromRaw(std::string_view raw)
{
    for (const EnumCase<E> &entry : AppEnum<E>::cases)
        if (entry.raw == raw)
            return entry.value;
    return std::nullopt;
}

// The device codes.
constexpr std::int64_t number(OrbelEventEnum event) { return caseOf(event).code; }
constexpr std::int64_t number(OrbelActionEnum action) { return caseOf(action).code; }
constexpr std::int64_t index(LightColorEnum color) { return caseOf(color).code; }
constexpr std::int64_t index(LightPatternEnum pattern) { return caseOf(pattern).code; }
constexpr std::int64_t index(VibPatternEnum pattern) { return caseOf(pattern).code; }
constexpr std::int64_t index(ConditionEnum condition) { return caseOf(condition).code; }

} // namespace Shortcuts
