/*
 * Checks the device CRC-16 and CRC-8 against their check values for the digits 1 to 9. It also
 * checks that empty, negative-length or null input returns each start value, 0xFFFF and 0.
 */
#include "qmos/crc.h"

#include <gtest/gtest.h>

namespace {

const uint8_t kCheck[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

TEST(DeviceCrc, PublishedCheckValues)
{
    EXPECT_EQ(qmos_crc16(kCheck, 9), 0x29B1);
    EXPECT_EQ(qmos_crc8(kCheck, 9), 0xF4);
}

TEST(DeviceCrc, EmptyOrNegativeLengthGivesTheStartValue)
{
    EXPECT_EQ(qmos_crc16(kCheck, 0), 0xFFFF);
    EXPECT_EQ(qmos_crc16(kCheck, -5), 0xFFFF);
    EXPECT_EQ(qmos_crc8(kCheck, 0), 0);
    EXPECT_EQ(qmos_crc8(kCheck, -1), 0);
    EXPECT_EQ(qmos_crc16(nullptr, 9), 0xFFFF);
    EXPECT_EQ(qmos_crc8(nullptr, 9), 0);
}

} // namespace
