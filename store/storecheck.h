#pragma once
// The store's draft check as the configuration reader takes it. The first
// call creates the store (and so loads the drafts file), as every reading of
// configuration does.

#include "model/draft.h"

#include <string>
#include <vector>

namespace StoreCheck {

std::vector<std::string> problems(const Draft &draft);

} // namespace StoreCheck
