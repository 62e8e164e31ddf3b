/*
 * Holds the icon names the application knows. The offered list is a fixed vector in the editor's
 * order. Lookup in known() uses a set built once, on first use, from that list plus further names
 * the application assigns or draws itself.
 */
#include "model/symbols.h"

#include <algorithm>
#include <set>

namespace Symbols {

const std::vector<std::string> &offered()
{
    // Function-local static: built on the first call and returned by reference afterwards, so
    // callers always see the same vector in the same order.
    static const std::vector<std::string> names{
        "sparkles", "bell", "star", "heart", "bolt", "moon", "sun.max", "leaf", "flame",
        "drop", "music.note", "speaker.wave.2", "person.wave.2",
        "iphone.radiowaves.left.and.right", "door.left.hand.open", "figure.walk",
        "shoeprints.fill", "circle.circle", "clock", "timer", "calendar", "map", "location",
        "camera", "photo", "film", "wand.and.stars", "paintbrush", "character.bubble",
        "text.alignleft", "link", "network", "magnifyingglass", "lock", "gamecontroller", "gift",
    };
    return names;
}

bool known(std::string_view name)
{
    // The immediately invoked lambda runs only once. The transparent comparator std::less<> lets
    // count() take the string_view directly, without building a std::string.
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> all(offered().begin(), offered().end());
        const char *const others[] = {
            // given to drafts and extension folders
            "slider.vertical.3", "puzzlepiece.extension",
            // drawn by the application itself
            "square.dashed", "trash", "minus.circle.fill", "arrow.turn.down.right",
            "line.3.horizontal.decrease.circle", "circle.lefthalf.filled", "moon.fill",
            "battery.100percent.bolt", "battery.75percent", "figure.stand", "bolt.fill",
            "arrow.counterclockwise", "plus", "alarm", "repeat", "apple.intelligence",
            "curlybraces", "chevron.up", "chevron.down", "chevron.left", "chevron.right",
            "sparkle", "checkmark.circle.fill", "exclamationmark.triangle.fill",
            "square.and.arrow.down", "checkmark.seal",
        };
        // Names already in the offered list are ignored by the set, so a name appearing in both
        // places costs nothing.
        all.insert(std::begin(others), std::end(others));
        return all;
    }();
    // The match is exact and case-sensitive; an empty name or a name with extra spaces is not
    // known.
    return names.count(name) > 0;
}

} // namespace Symbols
