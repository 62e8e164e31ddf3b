/*
 * Bitwise CRC routines, one bit per step with no table; a null pointer or a length of zero or less
 * returns the initial value.
 */
#include "qmos/crc.h"

extern "C" uint16_t qmos_crc16(const uint8_t *data, int32_t len)
{
    uint16_t crc = 0xFFFF;
    if (!data)
        return crc;
    for (int32_t i = 0; i < len; ++i) {
        // Each byte is XORed into the top of the register, then shifted out MSB first.
        crc = static_cast<uint16_t>(crc ^ (data[i] << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

extern "C" uint8_t qmos_crc8(const uint8_t *data, int32_t len)
{
    uint8_t crc = 0;
    if (!data)
        return crc;
    for (int32_t i = 0; i < len; ++i) {
        crc = static_cast<uint8_t>(crc ^ data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint8_t>((crc & 0x80) ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}
