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
    {QM_EV_TAP2, "2回たたく"},
    {QM_EV_TAP3, "3回たたく"},
    {QM_EV_SHAKE, "振った"},
    {QM_EV_FALL, "転んだ"},
    {QM_EV_STILL, "しばらく動かない"},
    {QM_EV_STEPS, "歩数に届いた"},
    {QM_EV_SCHEDULE, "予定の時刻"},
    {QM_EV_TIMER, "タイマー"},
    {QM_EV_POMO_MSG, "Pomo のメッセージ"},
    {QM_EV_ROOM_IN, "入室"},
    {QM_EV_ROOM_OUT, "退室"},
    {QM_EV_ONSEN_IN, "温泉に入った"},
    {QM_EV_ONSEN_OUT, "温泉を出た"},
    {QM_EV_PASS, "すれ違った"},
    {QM_EV_FIND, "探す"},
    {QM_EV_LOW_BATT, "電池が少ない"},
    {QM_EV_CHARGE, "充電を始めた"},
    {QM_EV_CHARGED, "充電が終わった"},
    {QM_EV_BOOT, "起動した"},
}};

//! Actions in menu order: (action number, display name).
inline constexpr std::array<Named, 11> acts{{
    {QM_ACT_LIGHT, "光る"},
    {QM_ACT_VIB, "震える"},
    {QM_ACT_EPAPER, "電子ペーパー"},
    {QM_ACT_TIMER, "タイマーを始める"},
    {QM_ACT_TIMER_STOP, "タイマーを止める"},
    {QM_ACT_SOUND, "音"},
    {QM_ACT_NOTIFY, "知らせを送る"},
    {QM_ACT_NFC_STATE, "かかとの状態"},
    {QM_ACT_MODE, "モード"},
    {QM_ACT_QUIET, "静かにする"},
    {QM_ACT_STOP, "止める"},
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
    case QM_ACT_LIGHT: return capLight;
    case QM_ACT_VIB: return capVib;
    case QM_ACT_EPAPER: return capEpaper;
    case QM_ACT_SOUND: return capSound;
    case QM_ACT_NOTIFY: return capNotify;
    case QM_ACT_NFC_STATE: return capNfcState;
    default: return std::nullopt;
    }
}

//! A companion phone app: (app id, display name).
using App = std::pair<std::string_view, std::string_view>;

//! The phone app that produces an event; nothing for events of the device itself.
constexpr std::optional<App> evApp(std::int64_t ev)
{
    switch (ev) {
    case QM_EV_PASS: return App{"pass", "すれ違い"};
    case QM_EV_ROOM_IN:
    case QM_EV_ROOM_OUT: return App{"room", "入退室"};
    case QM_EV_ONSEN_IN:
    case QM_EV_ONSEN_OUT: return App{"onsen", "温泉"};
    case QM_EV_POMO_MSG: return App{"pomo", "Pomo"};
    default: return std::nullopt;
    }
}

} // namespace Qm
