#pragma once
// Device programs: the v2 program record with its encoder and decoder, and the
// run-time program the OS executes, converted from v2 or from the older v1
// rule list.
//
// v2 wire form: [2, ver, rule count, flags] then, as the flags say, the clock
// (bit 2, 4 bytes little-endian), quiet hours (bit 0, from and to hour),
// schedules (bit 1, count 1..7 and 4 bytes each), then 3 bytes per rule, then
// the CRC-16 of everything before it, high byte first.
// v1 wire form: [ver, count 0..12] then per rule (event << 4 | action, value).

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QM_MAX_RULES 24
#define QM_MAX_SCHED 7
// Longest program any reader accepts (and the size of the raw copy).
#define QM_PROG_MAX_BYTES 128
// Shortest v2 program (no sections, no rules) and the longest one the
// encoder can write (all sections, 7 schedules, 24 rules).
#define QM_V2_MIN_BYTES 6
#define QM_V2_MAX_BYTES 113
#define QM_V1_MAX_RULES 12

// v2 flag bits.
enum { QM_FLAG_QUIET = 0x01, QM_FLAG_SCHED = 0x02, QM_FLAG_CLOCK = 0x04 };

// Schedule kinds: daily [1, hour, minute, weekday bits (bit 0 Monday; 0 every
// day)] and every [2, interval minutes, from hour, to hour (equal = all day)].
enum { QM_SCHED_DAILY = 1, QM_SCHED_EVERY = 2 };

// The clock value that means "not set".
#define QM_CLOCK_UNKNOWN 0xFFFFFFFFu

typedef struct qm_rule_t {
    uint8_t ev;    // event 1..19
    uint8_t evArg; // event argument 0..7
    uint8_t cond;  // condition 0..3
    uint8_t act;   // action 1..11
    uint8_t arg;   // the action's argument byte
} qm_rule_t;

// The plain program record the v2 encoder reads and the decoder fills.
typedef struct qmos_program_t {
    uint8_t ver;
    bool has_clock;
    uint32_t clock; // device minutes since 2026-01-01 00:00
    bool has_quiet;
    uint8_t quiet_from, quiet_to; // hours 0..23
    uint8_t nsched;               // 0..7
    uint8_t sched[QM_MAX_SCHED][4];
    uint8_t nrules; // 0..24
    qm_rule_t rules[QM_MAX_RULES];
} qmos_program_t;

// The run-time program held by the OS.
typedef struct qm_prog_t {
    uint8_t format; // 0 no program yet, 1 loaded from v1, 2 loaded from v2
    uint8_t ver;
    uint8_t nrules;
    bool quiet_active; // quiet hours present and from != to
    uint8_t quiet_from, quiet_to;
    uint8_t nsched;
    uint8_t sched[QM_MAX_SCHED][4];
    qm_rule_t rules[QM_MAX_RULES];
    uint8_t still_mask; // bit i: some rule has STILL with event argument i
    uint8_t steps_mask; // bit i: some rule has STEPS with event argument i
    uint16_t raw_len;
    uint8_t raw[QM_PROG_MAX_BYTES]; // the program bytes exactly as loaded
} qm_prog_t;

//! Encodes p as a v2 program into out. Returns the byte count (6..113), or 0 when p is out
//! of range or cap is too small; on 0 nothing is written. Safe inside a host callback.
int32_t qmos_encode_program(const qmos_program_t *p, uint8_t *out, int32_t cap);

//! Decodes len bytes of a v2 program into p (zeroed first). Returns 1 when valid, 0 when not;
//! p may then hold part of the program. Never reads past len. Safe inside a host callback.
int qmos_decode_program(const uint8_t *bytes, int32_t len, qmos_program_t *p);

//! Converts v2 program bytes into prog. Returns 1 and sets *clock (when clock is not null) to
//! the program's clock or 0xFFFFFFFF; returns 0 and leaves prog and *clock unchanged when the
//! bytes are refused. Safe inside a host callback.
int qm_prog_from_v2(qm_prog_t *prog, const uint8_t *bytes, int32_t len, uint32_t *clock);

//! Converts a v1 rule list into prog. Returns 1, or 0 and leaves prog unchanged when the bytes
//! are refused. Safe inside a host callback.
int qm_prog_from_v1(qm_prog_t *prog, const uint8_t *bytes, int32_t len);

#ifdef __cplusplus
}
#endif
