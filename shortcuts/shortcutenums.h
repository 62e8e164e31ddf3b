#pragma once
// The choices of the Shortcuts actions' parameters. Each enumeration has a
// type title, its cases in the order they are offered, a title per case and a
// raw value per case (the case's name as text). Six of them carry a device
// code (an event or action number, or a colour, pattern or condition index);
// the raw values of the other six are what the actions store in a draft.
//
// Three raw values are C++ keywords ("short", "long", "double"); their cases
// carry a trailing underscore, the raw values stay as they are.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Shortcuts {

enum class OrbelTargetEnum { shoe, ring, belt, pomo, zunt, tov, glm, snv };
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

//! The table of an enumeration: `typeTitle` and `cases` in offered order.
template <typename E>
struct AppEnum;

template <>
struct AppEnum<OrbelTargetEnum> {
    using E = OrbelTargetEnum;
    static constexpr std::string_view typeTitle = "対象";
    static constexpr std::array<EnumCase<E>, 8> cases{{
        {E::shoe, "shoe", "VoZivuz"}, {E::ring, "ring", "ZiZuva"},  {E::belt, "belt", "DeDeza"},
        {E::pomo, "pomo", "Pomo"},    {E::zunt, "zunt", "Zuntrak"}, {E::tov, "tov", "Tovarine"},
        {E::glm, "glm", "Glimmarel"}, {E::snv, "snv", "Sonavel"},
    }};
};

template <>
struct AppEnum<OrbelEventEnum> {
    using E = OrbelEventEnum;
    static constexpr std::string_view typeTitle = "出来事";
    static constexpr std::array<EnumCase<E>, 19> cases{{
        {E::tap2, "tap2", "2回たたく", 1},
        {E::fall, "fall", "転んだ", 2},
        {E::pass, "pass", "すれ違った", 3},
        {E::roomIn, "roomIn", "入室", 4},
        {E::roomOut, "roomOut", "退室", 5},
        {E::onsenIn, "onsenIn", "温泉に入った", 6},
        {E::onsenOut, "onsenOut", "温泉を出た", 7},
        {E::pomoMessage, "pomoMessage", "Pomo のメッセージ", 8},
        {E::timer, "timer", "タイマー", 9},
        {E::lowBattery, "lowBattery", "電池が少ない", 10},
        {E::tap3, "tap3", "3回たたく", 11},
        {E::schedule, "schedule", "予定の時刻", 12},
        {E::still, "still", "しばらく動かない", 13},
        {E::steps, "steps", "歩数に届いた", 14},
        {E::charge, "charge", "充電を始めた", 15},
        {E::charged, "charged", "充電が終わった", 16},
        {E::find, "find", "探す", 17},
        {E::boot, "boot", "起動した", 18},
        {E::shake, "shake", "振った", 19},
    }};
};

template <>
struct AppEnum<OrbelActionEnum> {
    using E = OrbelActionEnum;
    static constexpr std::string_view typeTitle = "動作";
    // epaperNext and epaper share the action number; their arguments differ.
    static constexpr std::array<EnumCase<E>, 12> cases{{
        {E::light, "light", "光る", 1},
        {E::vibrate, "vibrate", "震える", 2},
        {E::epaperNext, "epaperNext", "電子ペーパーを次へ", 3},
        {E::timer, "timer", "タイマーを始める", 4},
        {E::sound, "sound", "音", 5},
        {E::epaper, "epaper", "電子ペーパーの面", 3},
        {E::timerStop, "timerStop", "タイマーを止める", 6},
        {E::quiet, "quiet", "静かにする", 7},
        {E::notify, "notify", "知らせを送る", 8},
        {E::nfcState, "nfcState", "かかとの状態", 9},
        {E::mode, "mode", "モード", 10},
        {E::stop, "stop", "止める", 11},
    }};
};

template <>
struct AppEnum<LightColorEnum> {
    using E = LightColorEnum;
    static constexpr std::string_view typeTitle = "光の色";
    // The rainbow is offered sixth but has the last device index.
    static constexpr std::array<EnumCase<E>, 8> cases{{
        {E::white, "white", "白", 0}, {E::green, "green", "緑", 1},     {E::orange, "orange", "橙", 2},
        {E::red, "red", "赤", 3},     {E::blue, "blue", "青", 4},       {E::rainbow, "rainbow", "虹", 7},
        {E::purple, "purple", "紫", 5}, {E::pink, "pink", "桃", 6},
    }};
};

template <>
struct AppEnum<LightPatternEnum> {
    using E = LightPatternEnum;
    static constexpr std::string_view typeTitle = "光り方";
    static constexpr std::array<EnumCase<E>, 4> cases{{
        {E::solid, "solid", "つける", 0}, {E::blink, "blink", "点滅", 1},
        {E::breathe, "breathe", "呼吸", 2}, {E::spin, "spin", "回る", 3},
    }};
};

template <>
struct AppEnum<VibPatternEnum> {
    using E = VibPatternEnum;
    static constexpr std::string_view typeTitle = "震え方";
    static constexpr std::array<EnumCase<E>, 8> cases{{
        {E::short_, "short", "短く", 0},       {E::long_, "long", "長く", 1},
        {E::double_, "double", "2回", 2},      {E::triple, "triple", "3回", 3},
        {E::heartbeat, "heartbeat", "心拍", 4}, {E::sos, "sos", "SOS", 5},
        {E::rise, "rise", "だんだん強く", 6},  {E::soft, "soft", "そっと", 7},
    }};
};

template <>
struct AppEnum<ConditionEnum> {
    using E = ConditionEnum;
    static constexpr std::string_view typeTitle = "条件";
    static constexpr std::array<EnumCase<E>, 4> cases{{
        {E::always, "always", "いつも", 0},
        {E::notQuiet, "notQuiet", "静かな時間でない時", 1},
        {E::mode1, "mode1", "モード 1 の時", 2},
        {E::mode0, "mode0", "モード 0 の時", 3},
    }};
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
