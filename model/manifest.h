#pragma once
// The manifest "manifest.json" of an extension folder, format
// "orbels.extension": written from a draft, and read back by two readings
// that fill what it lacks differently. Validation reads it the way a folder
// is checked (the first extension app listed, a missing "beta" off, an icon
// without "sf:" the extension symbol, a colour outside the palette pink);
// the importer rebuilds a draft its own way (snv, then tov, then glm, else
// tov; a missing "beta" on; the "sparkles" symbol; any colour text kept).
// The controls and permissions are their tables' forms.

#include "model/draft.h"
#include "model/target.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace SafeFile {
class Folder;
}

namespace Manifest {

inline constexpr std::string_view format = "orbels.extension";

//! How a reading fills what the manifest lacks or holds of another type.
struct Reading {
    std::string_view symbolWithoutIcon; //!< the symbol when "icon" is no "sf:" text
    bool betaWhenLeftOut;
    bool paletteColorsOnly; //!< a colour outside the palette reads as the default
    bool firstListed;       //!< the first extension app "targets" lists, else the first of `preferred` listed
    std::array<Target, 3> preferred;
    std::optional<Target> whenNoneListed; //!< none: the reading fails
};

inline constexpr Reading validating{"puzzlepiece.extension", false, true, true, {}, std::nullopt};
inline constexpr Reading importing{"sparkles", true, false, false, {Target::snv, Target::tov, Target::glm},
                                   Target(Target::tov)};

//! What both readings take of a manifest beside its controls and script.
struct Header {
    std::optional<Target> target; //!< none when nothing listed fits and the reading has no fallback
    std::vector<std::string> targets; //!< "targets" as listed (texts only)
    std::string name;
    std::string symbol;
    std::string color;
    bool beta = false;
    std::int64_t version = 1;
};

Header header(const nlohmann::json &manifest, const Reading &reading);

//! The permissions a manifest declares, into the draft's permission fields:
//! a list as its texts (empty otherwise), a switch on when it is named at all.
void readPermissions(const nlohmann::json &manifest, Draft &draft);
//! The names in "permissions" that are no permission, in name order.
std::vector<std::string> unknownPermissions(const nlohmann::json &manifest);

//! The manifest's "controls" when it is an array of objects, else an empty array.
const nlohmann::json &controls(const nlohmann::json &manifest);

//! The text of the script file the manifest names inside the folder; empty
//! when it names none, it cannot be read or it is not UTF-8.
std::string scriptText(const SafeFile::Folder &folder, const nlohmann::json &manifest);
//! The script file's bytes, when the manifest names a readable file inside the folder.
std::optional<std::string> scriptBytes(const SafeFile::Folder &folder, const nlohmann::json &manifest);

//! The manifest of a draft whose extension id is `id`.
nlohmann::json object(const Draft &draft, const std::string &id);

} // namespace Manifest
