#include "store/storecheck.h"

#include "store/composer.h"

namespace StoreCheck {

std::vector<std::string> problems(const Draft &draft)
{
    return Composer::shared().check(draft).problems;
}

} // namespace StoreCheck
