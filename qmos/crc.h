#pragma once
// The two checksums of the device: CRC-16/IBM-3740 over programs and
// CRC-8/SMBUS over optical frames.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

//! CRC-16/IBM-3740 (poly 0x1021, init 0xFFFF, MSB first, no final xor) of len bytes;
//! 0xFFFF when len is 0 or negative. Safe inside a host callback.
uint16_t qmos_crc16(const uint8_t *data, int32_t len);
//! CRC-8/SMBUS (poly 0x07, init 0x00, MSB first, no final xor) of len bytes;
//! 0 when len is 0 or negative. Safe inside a host callback.
uint8_t qmos_crc8(const uint8_t *data, int32_t len);

#ifdef __cplusplus
}
#endif
