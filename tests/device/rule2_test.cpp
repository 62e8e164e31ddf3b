/*
 * Equal Rule2 values collapse in an unordered_set, so hashing agrees with equality.
 */
#include "device/rule2.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(Rule2, EqualRulesHashEqually)
{
    std::unordered_set<Rule2> rules{{1, 0, 0, 2, 1}, {1, 0, 0, 2, 1}, {1, 0, 0, 2, 2}};
    EXPECT_EQ(rules.size(), 2u);
}

} // namespace
