/*
 * Maps the stored identifiers of palette colours and header symbols to the Japanese words a screen
 * reader speaks. Each lookup is a linear search of one of two fixed tables, with a generic word
 * when the identifier is not listed. The QML singleton converts between QString and
 * std::string_view around the same lookups.
 */
#include "views/components/spokennames.h"

#include <array>
#include <utility>

namespace SpokenNames {
namespace {

using Names = std::pair<std::string_view, std::string_view>;

constexpr std::array<Names, 7> colours{{
    {"pink", "ピンク"},
    {"red", "赤"},
    {"orange", "オレンジ"},
    {"green", "緑"},
    {"blue", "青"},
    {"purple", "紫"},
    {"gray", "グレー"},
}};

constexpr std::array<Names, 36> symbols{{
    {"sparkles", "きらめき"},
    {"bell", "ベル"},
    {"star", "星"},
    {"heart", "ハート"},
    {"bolt", "稲妻"},
    {"moon", "月"},
    {"sun.max", "太陽"},
    {"leaf", "葉"},
    {"flame", "炎"},
    {"drop", "しずく"},
    {"music.note", "音符"},
    {"speaker.wave.2", "スピーカー"},
    {"person.wave.2", "話す人"},
    {"iphone.radiowaves.left.and.right", "電波を出す電話"},
    {"door.left.hand.open", "開いたドア"},
    {"figure.walk", "歩く人"},
    {"shoeprints.fill", "足あと"},
    {"circle.circle", "二重丸"},
    {"clock", "時計"},
    {"timer", "タイマー"},
    {"calendar", "カレンダー"},
    {"map", "地図"},
    {"location", "現在地"},
    {"camera", "カメラ"},
    {"photo", "写真"},
    {"film", "フィルム"},
    {"wand.and.stars", "魔法のつえ"},
    {"paintbrush", "絵筆"},
    {"character.bubble", "文字の吹き出し"},
    {"text.alignleft", "左揃えの文"},
    {"link", "リンク"},
    {"network", "ネットワーク"},
    {"magnifyingglass", "虫めがね"},
    {"lock", "錠"},
    {"gamecontroller", "ゲームコントローラ"},
    {"gift", "贈り物"},
}};

template <std::size_t N>
std::string_view lookUp(const std::array<Names, N> &table, std::string_view name, std::string_view otherwise)
{
    // The first pair whose stored name matches exactly wins. The comparison is case-sensitive, so
    // "Pink" gets the fallback.
    for (const auto &[stored, spoken] : table)
        if (stored == name)
            return spoken;
    return otherwise;
}

QString toQString(std::string_view text)
{
    // The size is passed because a string_view need not end in a null character; the tables' texts
    // are decoded as UTF-8.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::string_view colour(std::string_view paletteName) { return lookUp(colours, paletteName, "色"); }

std::string_view symbol(std::string_view symbolName) { return lookUp(symbols, symbolName, "記号"); }

} // namespace SpokenNames

QString SpokenNamesTable::colour(const QString &paletteName) const
{
    // The returned view points into a string literal, so it outlives the temporary std::string
    // made from the argument.
    return SpokenNames::toQString(SpokenNames::colour(paletteName.toStdString()));
}

QString SpokenNamesTable::symbol(const QString &symbolName) const
{
    return SpokenNames::toQString(SpokenNames::symbol(symbolName.toStdString()));
}
