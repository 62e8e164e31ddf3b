#pragma once
// What the device does with the light it reads: the optical receiver's frames
// for this device show a face (0xA5), load a v1 program (0xA6) or collect the
// parts of a v2 program (0xA7), which load once all have arrived.

#include <stdint.h>

#include "qmos/os.h"

#ifdef __cplusplus
extern "C" {
#endif

//! Feeds one light-sensor sample (one per ms) to the device's receiver and acts on a frame
//! it delivers for this device. Not to be called from inside a host callback.
void qmos_optical_sample(qmos_t *s, int32_t x, uint32_t now);

#ifdef __cplusplus
}
#endif
