// The draft check.

#include "store/composer.h"

Composer::Check Composer::check(const Draft &) const
{
    return Check{true, {}};
}
