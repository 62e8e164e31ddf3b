/*
 * Plain byte loops that run forward from the first byte and return nothing, using no C library
 * routine.
 */
#include "qmos/mem.h"

extern "C" void qm_memset(void *dst, uint8_t value, uint32_t n)
{
    uint8_t *d = static_cast<uint8_t *>(dst);
    for (uint32_t i = 0; i < n; ++i)
        d[i] = value;
}

extern "C" void qm_memcpy(void *dst, const void *src, uint32_t n)
{
    uint8_t *d = static_cast<uint8_t *>(dst);
    const uint8_t *s = static_cast<const uint8_t *>(src);
    for (uint32_t i = 0; i < n; ++i)
        d[i] = s[i];
}
