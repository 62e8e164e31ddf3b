#pragma once
// Byte fill and copy of the device library: it links no C library, so these
// are its own.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

//! Sets n bytes at dst to value. Safe inside a host callback.
void qm_memset(void *dst, uint8_t value, uint32_t n);
//! Copies n bytes from src to dst; the ranges must not overlap. Safe inside a host callback.
void qm_memcpy(void *dst, const void *src, uint32_t n);

#ifdef __cplusplus
}
#endif
