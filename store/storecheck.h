#pragma once
// The configuration reader as the application uses it: every reading of
// configuration ends in the draft check of the one store, so the first read in
// a process creates the store (and loads the drafts file). The model's reader
// takes the check as an argument; these give it the store's.

#include "model/orbeljson.h"

#include <filesystem>
#include <string>
#include <vector>

namespace StoreCheck {

//! The problems of Composer::shared().check over a draft.
std::vector<std::string> problems(const Draft &draft);

} // namespace StoreCheck

namespace OrbelJSON {

//! read, fromOrbelext and stamp with the store's draft check.
Read read(const nlohmann::json &object);
Read fromOrbelext(const std::filesystem::path &folder);
std::vector<std::string> stamp(const std::filesystem::path &folder);

} // namespace OrbelJSON
