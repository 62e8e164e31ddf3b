/*
 * Maps symbol names to ligature names of the icon font through one ordered table that is built on
 * first use. glyph falls back to the shared fallback name for an unknown name, and has only tests
 * whether the name is there. SymbolTable hands QML the family and the glyph, converting between
 * QString and UTF-8.
 */
#include "views/components/symbolglyphs.h"

#include <map>

namespace SymbolGlyphs {
namespace {

const std::map<std::string_view, std::string_view> &table()
{
    // A function-local static is built on the first call and lives until the program ends, so keys
    // and values, all views of string literals, stay valid for any caller that keeps them; several
    // names share a glyph, as bolt and bolt.fill both give bolt.
    static const std::map<std::string_view, std::string_view> glyphs{
        // the symbols the header editor offers
        {"sparkles", "auto_awesome"},
        {"bell", "notifications"},
        {"star", "star"},
        {"heart", "favorite"},
        {"bolt", "bolt"},
        {"moon", "nightlight"},
        {"sun.max", "wb_sunny"},
        {"leaf", "eco"},
        {"flame", "local_fire_department"},
        {"drop", "water_drop"},
        {"music.note", "music_note"},
        {"speaker.wave.2", "volume_up"},
        {"person.wave.2", "record_voice_over"},
        {"iphone.radiowaves.left.and.right", "phonelink_ring"},
        {"door.left.hand.open", "meeting_room"},
        {"figure.walk", "directions_walk"},
        {"shoeprints.fill", "directions_run"},
        {"circle.circle", "radio_button_checked"},
        {"clock", "schedule"},
        {"timer", "timer"},
        {"calendar", "calendar_today"},
        {"map", "map"},
        {"location", "near_me"},
        {"camera", "photo_camera"},
        {"photo", "photo"},
        {"film", "movie"},
        {"wand.and.stars", "auto_fix_high"},
        {"paintbrush", "brush"},
        {"character.bubble", "translate"},
        {"text.alignleft", "format_align_left"},
        {"link", "link"},
        {"network", "lan"},
        {"magnifyingglass", "search"},
        {"lock", "lock"},
        {"gamecontroller", "sports_esports"},
        {"gift", "card_giftcard"},
        // given to drafts and extension folders
        {"slider.vertical.3", "tune"},
        {"puzzlepiece.extension", "extension"},
        // drawn by the window itself
        {"square.dashed", "crop_free"},
        {"trash", "delete"},
        {"minus.circle.fill", "remove_circle"},
        {"arrow.turn.down.right", "subdirectory_arrow_right"},
        {"line.3.horizontal.decrease.circle", "filter_list"},
        {"circle.lefthalf.filled", "contrast"},
        {"moon.fill", "dark_mode"},
        {"battery.100percent.bolt", "battery_charging_full"},
        {"battery.75percent", "battery_5_bar"},
        {"figure.stand", "accessibility"},
        {"bolt.fill", "bolt"},
        {"arrow.counterclockwise", "replay"},
        {"plus", "add"},
        {"alarm", "alarm"},
        {"repeat", "repeat"},
        {"apple.intelligence", "psychology"},
        {"curlybraces", "data_object"},
        {"chevron.up", "expand_less"},
        {"chevron.down", "expand_more"},
        {"chevron.left", "chevron_left"},
        {"chevron.right", "chevron_right"},
        {"sparkle", "flare"},
        {"checkmark.circle.fill", "check_circle"},
        {"exclamationmark.triangle.fill", "warning"},
        {"square.and.arrow.down", "download"},
        {"checkmark.seal", "verified"},
    };
    return glyphs;
}

} // namespace

// The lookup is an exact, byte-wise match: "Star" or "star " is not "star" and gets the fallback.
std::string_view glyph(std::string_view symbol)
{
    const auto found = table().find(symbol);
    return found == table().end() ? fallback : found->second;
}

// Keys are unique, so count is 0 or 1.
bool has(std::string_view symbol) { return table().count(symbol) > 0; }

} // namespace SymbolGlyphs

QString SymbolTable::family() const
{
    // The explicit length matters because a string_view need not end in a null byte.
    return QString::fromUtf8(SymbolGlyphs::fontFamily.data(), static_cast<qsizetype>(SymbolGlyphs::fontFamily.size()));
}

QString SymbolTable::glyph(const QString &symbol) const
{
    // The returned view points into the static table, not into this local string, so it stays
    // valid after name is destroyed.
    const std::string name = symbol.toStdString();
    const std::string_view found = SymbolGlyphs::glyph(name);
    return QString::fromUtf8(found.data(), static_cast<qsizetype>(found.size()));
}
