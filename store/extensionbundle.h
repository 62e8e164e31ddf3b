#pragma once
// An extension draft as the folder the Orbels application installs: its
// id, its "manifest.json", and the folder built from them.

#include "model/draft.h"
#include "store/tempfolder.h"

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
//! An extension folder built inside a fresh temporary folder, which is
//! removed with everything in it when this goes.
struct Built {
    QString folder; //!< empty when the build failed
    QString error;  //!< why it failed, as the user reads it
    TempFolder parent;
};
//! Builds the extension folder (manifest and script).
Built build(const Draft &draft);
//! Where the draft's extension lies once installed.
QString installedFolder(const Draft &draft);

} // namespace ExtensionBundle
