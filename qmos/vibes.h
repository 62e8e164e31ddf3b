#pragma once
// Vibration patterns: the length of one repetition and the motor amplitude
// over time. Repetitions are 300 ms apart.

#include <stdint.h>

#include "qmos/os.h"

#ifdef __cplusplus
extern "C" {
#endif

#define QM_VIB_GAP_MS 300u

// Length of one repetition in ms, by pattern 0..7.
extern const uint16_t qmos_vib_ms[8];

//! Motor amplitude 0..255 of the running vibration at now. Safe inside a host callback.
uint8_t qmos_vib_level(const qmos_t *s, uint32_t now);

#ifdef __cplusplus
}
#endif
