#pragma once
// A control in the JSON forms other than the drafts file, each a walk of its
// field table (model/controlfields.h): the configuration text's control
// object, read leniently and written, and a manifest's control object.

#include "model/control.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace ControlJson {

//! A control from any object: each field its default when missing or not of
//! its type, and a new id.
Control loose(const nlohmann::json &object);

//! The configuration text's control object: "type" and "label", the texts
//! and lists that are not empty, the numbers its type uses.
nlohmann::json config(const Control &control);

//! A manifest's control object: the fields its type uses.
nlohmann::json manifest(const Control &control);

//! The members a configuration's control object may have.
const std::set<std::string, std::less<>> &configKeys();

} // namespace ControlJson
