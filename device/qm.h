#pragma once
// The wearables as the composer sees them: their events, actions, conditions,
// argument names, colours, capabilities and the number tables of the device.
// All of it is constant. The names are the composer's own; the numbers are
// the device library's, read from its tables once on first use.

#include "qmos/tables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace Qm {

//! A device code with the name the composer shows for it.
using Named = std::pair<std::int64_t, std::string_view>;

//! Events in menu order: (event number, display name).
inline constexpr std::array<Named, 19> events{{
    {1, "2回たたく"},        {11, "3回たたく"},     {19, "振った"},         {2, "転んだ"},
    {13, "しばらく動かない"}, {14, "歩数に届いた"},   {12, "予定の時刻"},     {9, "タイマー"},
    {8, "Pomo のメッセージ"}, {4, "入室"},           {5, "退室"},            {6, "温泉に入った"},
    {7, "温泉を出た"},       {3, "すれ違った"},      {17, "探す"},           {10, "電池が少ない"},
    {15, "充電を始めた"},     {16, "充電が終わった"}, {18, "起動した"},
}};

//! Actions in menu order: (action number, display name).
inline constexpr std::array<Named, 11> acts{{
    {1, "光る"},         {2, "震える"},       {3, "電子ペーパー"}, {4, "タイマーを始める"},
    {6, "タイマーを止める"}, {5, "音"},        {8, "知らせを送る"}, {9, "かかとの状態"},
    {10, "モード"},       {7, "静かにする"},   {11, "止める"},
}};

// Name tables, indexed by the code the device uses.
inline constexpr std::array<std::string_view, 4> conds{"いつも", "静かな時間でない時", "モード 1 の時",
                                                       "モード 0 の時"};
inline constexpr std::array<std::string_view, 8> lightDurName{"1秒",  "2秒",  "3秒",  "5秒",
                                                              "10秒", "30秒", "60秒", "たたくまで"};
inline constexpr std::array<std::string_view, 4> lightPatternName{"つける", "点滅", "呼吸", "回る"};
inline constexpr std::array<std::string_view, 8> lightColorName{"白", "緑", "橙", "赤",
                                                                "青", "紫", "桃", "虹"};
inline constexpr std::array<std::string_view, 8> vibPatternName{
    "短く", "長く", "2回", "3回", "心拍", "SOS", "だんだん強く", "そっと"};
inline constexpr std::array<std::string_view, 9> faceName{
    "白", "明るい灰", "灰", "暗い灰", "黒", "グラデーション", "縞", "水玉", "市松"};
//! Values of the QUIET action.
inline constexpr std::array<std::string_view, 3> switchName{"切る", "入れる", "切り替え"};
//! Values of the MODE action.
inline constexpr std::array<std::string_view, 3> modeName{"0", "1", "切り替え"};
//! Messages of the NOTIFY action.
inline constexpr std::array<std::string_view, 8> notifyMsg{
    "着いた", "出た", "助けて", "電池が少ない", "見つけて", "ちょっと来て", "今から帰る", "大丈夫"};
//! Light colours as "#rrggbb"; the rainbow (7) has no single colour and is empty.
inline constexpr std::array<std::string_view, 8> lightRGB{
    "#fff4e5", "#34c759", "#ff9500", "#ff3b30", "#0a84ff", "#8e6cf1", "#ff4f8b", ""};

//! The name of `code` in a table of (code, name) rows; empty when it has none.
constexpr std::string_view nameOf(std::span<const Named> table, std::int64_t code)
{
    for (const auto &[number, name] : table)
        if (number == code)
            return name;
    return {};
}

//! The name at index `code` of a name table; empty outside it.
constexpr std::string_view nameOf(std::span<const std::string_view> table, std::int64_t code)
{
    return code >= 0 && static_cast<std::size_t>(code) < table.size() ? table[static_cast<std::size_t>(code)]
                                                                       : std::string_view();
}

//! Seconds of the light durations 0..6 (7 lights until tapped).
const std::array<std::int64_t, 7> &lightSeconds();
//! Step goal of a STEPS event argument 0..7 (0 is the default goal).
const std::array<std::int64_t, 8> &stepsGoal();
//! Minutes without motion of a STILL event argument 0..7 (0 is the default).
const std::array<std::int64_t, 8> &stillMin();
//! The minutes a timer can be set to; the value at index i has the minutes code i + 1.
const std::array<std::int64_t, 63> &timerChoices();

// Capability bits, each the permission for one action.
inline constexpr std::int64_t capLight = QM_CAP_LIGHT;
inline constexpr std::int64_t capVib = QM_CAP_VIB;
inline constexpr std::int64_t capEpaper = QM_CAP_EPAPER;
inline constexpr std::int64_t capSound = QM_CAP_SOUND;
inline constexpr std::int64_t capNotify = QM_CAP_NOTIFY;
inline constexpr std::int64_t capNfcState = QM_CAP_NFC_STATE;

//! One wearable model.
struct Device {
    std::int64_t id;        //!< device number of the device library: 0 shoe, 1 belt, 2 ring
    std::string_view name;  //!< display name
    std::int64_t caps;      //!< capability bits (64, 128, 256 and 512 carry no behaviour)
    std::int64_t faces;     //!< e-paper faces
    std::int64_t segments;  //!< e-paper cells
    std::int64_t leds;      //!< LEDs of the light ring

    constexpr bool operator==(const Device &) const = default;
};

//! The wearables by device id text, in the order shoe, belt, ring: the device library's profiles.
const std::array<std::pair<std::string_view, Device>, 3> &devices();

//! The wearable of a device id text, or null when the id names none.
const Device *device(std::string_view id);

//! The one capability bit an action needs; nothing for actions every device can do.
constexpr std::optional<std::int64_t> actNeeds(std::int64_t act)
{
    switch (act) {
    case 1: return capLight;
    case 2: return capVib;
    case 3: return capEpaper;
    case 5: return capSound;
    case 8: return capNotify;
    case 9: return capNfcState;
    default: return std::nullopt;
    }
}

//! A companion phone app: (app id, display name).
using App = std::pair<std::string_view, std::string_view>;

//! The phone app that produces an event; nothing for events of the device itself.
constexpr std::optional<App> evApp(std::int64_t ev)
{
    switch (ev) {
    case 3: return App{"pass", "すれ違い"};
    case 4:
    case 5: return App{"room", "入退室"};
    case 6:
    case 7: return App{"onsen", "温泉"};
    case 8: return App{"pomo", "Pomo"};
    default: return std::nullopt;
    }
}

} // namespace Qm
