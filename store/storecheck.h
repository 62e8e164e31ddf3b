#pragma once
// The configuration reader as the application uses it: every reading of
// configuration ends in the store's draft check. The check needs no store
// instance, so reading configuration loads, creates and writes nothing. The
// model's reader takes the check as an argument; these give it the store's.

#include "model/orbeljson.h"

#include <filesystem>
#include <string>
#include <vector>

namespace StoreCheck {

//! The problems of Composer::check over a draft.
ProblemList problems(const Draft &draft);

} // namespace StoreCheck

namespace OrbelJSON {

//! read, fromOrbelext and stamp with the store's draft check.
Read read(const nlohmann::json &object);
Read fromOrbelext(const std::filesystem::path &folder);
std::vector<std::string> stamp(const std::filesystem::path &folder);

} // namespace OrbelJSON
