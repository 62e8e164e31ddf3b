#pragma once
// Optical transfer: messages sent as light flashes to the light sensor.
//
// Frames (last byte the CRC-8 of all bytes before it):
//   0xA5 face command:      A5, target, value (face, 254 next, 255 previous), seq, crc
//   0xA6 v1 program:        A6, target, length 0..26, seq, v1 bytes, crc
//   0xA7 v2 program part:   A7, target, length 1..21, seq, parts + 16 * index, payload, crc
// On the light, a frame copy is a 16-cell preamble 0,1,0,1,... and then each
// byte as 16 Manchester cells, most significant bit first, bit b as (b, 1 - b).
// A cell lasts 50 ms at the receiver's timing of one sample per ms.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { QM_FRAME_FACE = 0xA5, QM_FRAME_V1 = 0xA6, QM_FRAME_V2_PART = 0xA7 };

#define QM_OPTICAL_MAX_CELLS 640
#define QM_OPTICAL_V1_MAX 26
#define QM_OPTICAL_PART_MAX 21
#define QM_OPTICAL_MAX_PARTS 7
#define QM_OPTICAL_V2_MAX (QM_OPTICAL_PART_MAX * QM_OPTICAL_MAX_PARTS)
// Cells of a whole 0xA5 sequence (three copies).
#define QM_OPTICAL_A5_CELLS 308

// The receiver's state.
typedef struct qm_optical_t {
    int32_t env_min, env_max; // envelope of the light level
    uint32_t run_us;          // time the current level has lasted
    uint32_t last_key;        // identity of the last frame delivered
    uint32_t since_key_us;    // time since that frame (stops once its top four bits are set)
    uint16_t ncells;          // buffered cells, at most 640
    uint8_t level;            // current decided level 0 or 1
    uint8_t cells[QM_OPTICAL_MAX_CELLS / 8]; // cell k in bit k % 8 of byte k / 8
} qm_optical_t;

// A delivered frame; its bytes in order form the frame record.
typedef struct qm_frame_t {
    uint8_t type;   // 0xA5, 0xA6 or 0xA7
    uint8_t target; // device number
    uint8_t value;  // 0xA5 only, else 0
    uint8_t seq;    // sequence number
    uint8_t len;    // payload length (0xA6, 0xA7), else 0
    uint8_t part;   // parts + 16 * index (0xA7), else 0
    uint8_t payload[QM_OPTICAL_V1_MAX];
} qm_frame_t;

//! Cells (bytes 0/1) of an 0xA5 face command sent three times. Writes a cell only while its
//! index is below cap (out may be null to count). Returns 308, or 0 when out is too small.
//! Safe inside a host callback.
int32_t qmos_optical_frames_a5(uint32_t value, uint32_t target, uint32_t seq, uint8_t *out,
                               int32_t cap);
//! Cells of an 0xA6 frame carrying a v1 program of len 0..26 bytes, sent twice. Returns the cell
//! count (210 + 32 * len), or 0 when len is out of range or out is too small.
//! Safe inside a host callback.
int32_t qmos_optical_frames_a6(const uint8_t *v1, int32_t len, uint32_t target, uint32_t seq,
                               uint8_t *out, int32_t cap);
//! Cells of a v2 program of len 1..147 bytes cut into 0xA7 parts of 21 bytes, each sent twice.
//! Returns the cell count, or 0 when len is out of range or out is too small.
//! Safe inside a host callback.
int32_t qmos_optical_frames_a7(const uint8_t *v2, int32_t len, uint32_t target, uint32_t seq,
                               uint8_t *out, int32_t cap);

//! Resets the receiver. Safe inside a host callback.
void qm_optical_init(qm_optical_t *rx);
//! Feeds one light sample (one per ms). Returns 1 and fills rec when a frame was delivered,
//! else 0. Safe inside a host callback.
int qm_optical_feed(qm_optical_t *rx, int32_t x, qm_frame_t *rec);

#ifdef __cplusplus
}
#endif
