#pragma once
// Trace lines: "<now> TEXT" followed by " key=value" parts, built in a fixed
// 112-byte buffer. Content beyond 111 characters is cut off silently, so a
// line never outgrows its buffer whatever its parts hold.

#include <stdint.h>

#include "qmos/hal.h"

#ifdef __cplusplus
extern "C" {
#endif

#define QM_LINE_BYTES 112
// A character is appended only while the length is at most this.
#define QM_LINE_LAST_INDEX 110

typedef struct qm_line_t {
    char text[QM_LINE_BYTES];
    uint8_t len;
} qm_line_t;

//! Starts a line: now in decimal, a blank, text. Safe inside a host callback.
void qm_line_start(qm_line_t *line, uint32_t now, const char *text);
//! Appends a blank and text. Safe inside a host callback.
void qm_line_s(qm_line_t *line, const char *text);
//! Appends " key=value" with value in unsigned decimal. Safe inside a host callback.
void qm_line_kv(qm_line_t *line, const char *key, uint32_t value);
//! Appends " key=text". Safe inside a host callback.
void qm_line_ks(qm_line_t *line, const char *key, const char *text);
//! Appends text as is. Safe inside a host callback.
void qm_line_raw(qm_line_t *line, const char *text);
//! Appends value in unsigned decimal. Safe inside a host callback.
void qm_line_u(qm_line_t *line, uint32_t value);
//! Hands the finished line to hal->trace (nothing when hal or its trace is null).
void qm_line_send(const qm_hal_t *hal, qm_line_t *line);

//! Traces a line of just "<now> TEXT".
void qm_trace(const qm_hal_t *hal, uint32_t now, const char *text);
//! Traces "<now> TEXT key=value".
void qm_trace_kv(const qm_hal_t *hal, uint32_t now, const char *text, const char *key,
                 uint32_t value);

#ifdef __cplusplus
}
#endif
