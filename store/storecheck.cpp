#include "store/storecheck.h"

#include "store/composer.h"

namespace StoreCheck {

ProblemList problems(const Draft &draft)
{
    return Composer::checkProblems(draft);
}

} // namespace StoreCheck

namespace OrbelJSON {

Read read(const nlohmann::json &object) { return read(object, StoreCheck::problems); }

Read fromOrbelext(const std::filesystem::path &folder) { return fromOrbelext(folder, StoreCheck::problems); }

std::vector<std::string> stamp(const std::filesystem::path &folder) { return stamp(folder, StoreCheck::problems); }

} // namespace OrbelJSON
