#pragma once
// The ring's LED frame for the running light: pattern (solid, blink, breathe,
// spin), colour (rainbow turns per LED), dimmed by the energy budget except
// for the safety light.

#include <stdint.h>

#include "qmos/os.h"

#ifdef __cplusplus
extern "C" {
#endif

// Light colours as 0xRRGGBB by colour 0..7; rainbow (7) is computed per LED.
extern const uint32_t qmos_light_rgb[8];

//! Fills n RGB triples (LED 0 first) with the light at now; nothing when n < 1, all black
//! when no light runs. Safe inside a host callback.
void qmos_light_frame(const qmos_t *s, uint32_t now, uint8_t *out, int32_t n);

#ifdef __cplusplus
}
#endif
