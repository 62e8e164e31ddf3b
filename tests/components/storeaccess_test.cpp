#include "views/components/storeaccess.h"

#include <gtest/gtest.h>

// A view made before the window start named its store must not quietly make
// a second store over the same drafts file.
TEST(StoreAccessDeathTest, AViewAskingBeforeAStoreIsNamedEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    StoreAccess::use(nullptr);
    EXPECT_DEATH(StoreAccess::composer(), "no store was named");
}
