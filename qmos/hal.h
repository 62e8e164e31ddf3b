#pragma once
// The host callback table: how the device OS reaches the wearable's hardware
// (or the simulator standing in for it). Every field may be null; a null
// callback is skipped. ctx comes back as the first argument of every call.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct qm_hal_t {
    void *ctx;
    // A light starts with its real duration; (0, 0, 0) turns the light off.
    void (*light)(void *ctx, uint8_t color, uint8_t pattern, uint32_t ms);
    // A vibration starts; (0, 0) stops it.
    void (*vib)(void *ctx, uint8_t pattern, uint8_t count);
    void (*epaper)(void *ctx, uint8_t face);
    void (*sound)(void *ctx, uint8_t id);
    void (*notify)(void *ctx, uint8_t msg);
    void (*nfc_state)(void *ctx, uint8_t state);
    // Stores the saved-state block; the result is ignored.
    int32_t (*save)(void *ctx, const uint8_t *data, uint16_t len);
    // Copies a stored block into buf (at most cap bytes) and returns the byte count.
    int32_t (*load)(void *ctx, uint8_t *buf, uint16_t cap);
    // One finished trace line, valid only during the call.
    void (*trace)(void *ctx, const char *line);
} qm_hal_t;

#ifdef __cplusplus
}
#endif
