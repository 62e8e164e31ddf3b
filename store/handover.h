#pragma once
// What the hand-overs carry: rule programs to the Orbels application and
// plugins to the Zuntrak search app, each as a JSON payload that goes into a
// URL as URL-safe Base64; and the search app's plugin list, which tells
// whether a plugin arrived.

#include "model/draft.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <map>
#include <string>

namespace HandOver {

//! The Orbels application's glyph for a symbol name ("dot" for the rest).
const std::map<std::string, std::string> &webGlyph();
nlohmann::json orbelsPayload(const Draft &draft);
nlohmann::json zuntPayload(const Draft &draft);
//! The search app's plugin list, "Zuntrak/plugins.json" under the user's data folder.
QString zuntPluginsFile();
//! Whether the search app's plugin list names a plugin `name`.
bool zuntHas(const std::string &name);

} // namespace HandOver
