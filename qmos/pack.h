#pragma once
// Packing of a rule's action argument byte.
//
// LIGHT: bits 5-7 colour, bits 3-4 pattern, bits 0-2 duration index.
// VIB: bits 5-7 pattern, bits 0-4 count (0 and 1 both mean once).
// TIMER: bits 6-7 timer number minus 1, bits 0-5 minutes code
//        (1..60 minutes, 61 = 90, 62 = 120, 63 = 180, 0 invalid).

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

//! LIGHT argument: (colour * 32 + (pattern & 3) * 8 + (duration & 7)) & 0xFF. Safe inside a host callback.
uint8_t qmos_pack_light(uint32_t color, uint32_t pattern, uint32_t duration);
//! VIB argument: (pattern * 32 + (count & 31)) & 0xFF. Safe inside a host callback.
uint8_t qmos_pack_vib(uint32_t pattern, uint32_t count);
//! Minutes of a TIMER argument's minutes code (low 6 bits); 0 for the invalid code 0.
//! Safe inside a host callback.
uint32_t qmos_timer_minutes(uint8_t arg);
//! TIMER argument for timer 1..4 and 1..60, 90, 120 or 180 minutes; 0 for anything else.
//! Safe inside a host callback.
uint8_t qmos_pack_timer(uint32_t timer, uint32_t minutes);

#ifdef __cplusplus
}
#endif
