#pragma once
// An extension draft as the folder the Orbels application installs: its
// id, its "manifest.json", and the folder built from them.

#include "model/draft.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <string>

namespace ExtensionBundle {

//! The first ten hexadecimal digits of the draft's id, lower case.
std::string slug(const Draft &draft);
//! The reverse-DNS prefix, ".orbel.user.u" and the slug.
std::string id(const Draft &draft);
//! The extension's "manifest.json" object.
nlohmann::json manifest(const Draft &draft);
//! Builds the extension folder (manifest and script) in a fresh temporary
//! folder and returns its path; empty with the reason in `error` on failure.
QString build(const Draft &draft, QString *error);
//! Where the draft's extension lies once installed.
QString installedFolder(const Draft &draft);

} // namespace ExtensionBundle
