#pragma once
// The members of a configuration object that its level does not allow.

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace OrbelJSON {

//! Calls `report(name)` for each member name of `object` not in `allowed`, in
//! ascending order (the parsed object keeps its keys sorted).
template <typename Report>
void eachUnlisted(const nlohmann::json &object, const std::set<std::string, std::less<>> &allowed, Report report)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!allowed.count(it.key()))
            report(it.key());
}

} // namespace OrbelJSON
