/*
 * Builds trace lines by appending characters to a fixed buffer through one bounded put, then hands
 * the finished line to the HAL's trace callback. qm_line_start resets the length, so every line
 * begins with it. The append helpers may follow in any order, and qm_line_send terminates the line
 * and sends it.
 */
#include "qmos/trace.h"

static void put(qm_line_t *line, char c)
{
    // The length stops at 111, which leaves text[111] for the terminator that qm_line_send writes;
    // any further characters are dropped.
    if (line->len <= QM_LINE_LAST_INDEX) {
        line->text[line->len] = c;
        line->len = static_cast<uint8_t>(line->len + 1);
    }
}

void qm_line_raw(qm_line_t *line, const char *text)
{
    if (!text)
        return;
    // Stop walking the text once the line is full: a long text costs nothing.
    while (*text && line->len <= QM_LINE_LAST_INDEX)
        put(line, *text++);
}

void qm_line_u(qm_line_t *line, uint32_t value)
{
    // Ten places hold the largest 32-bit value, 4294967295. Digits come out lowest first and are
    // put in reverse, and the do-while makes 0 print as "0".
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        put(line, digits[--n]);
}

void qm_line_start(qm_line_t *line, uint32_t now, const char *text)
{
    line->len = 0;
    qm_line_u(line, now);
    put(line, ' ');
    qm_line_raw(line, text);
}

void qm_line_s(qm_line_t *line, const char *text)
{
    put(line, ' ');
    qm_line_raw(line, text);
}

void qm_line_kv(qm_line_t *line, const char *key, uint32_t value)
{
    put(line, ' ');
    qm_line_raw(line, key);
    put(line, '=');
    qm_line_u(line, value);
}

void qm_line_ks(qm_line_t *line, const char *key, const char *text)
{
    put(line, ' ');
    qm_line_raw(line, key);
    put(line, '=');
    qm_line_raw(line, text);
}

void qm_line_send(const qm_hal_t *hal, qm_line_t *line)
{
    line->text[line->len] = '\0';
    if (hal && hal->trace)
        hal->trace(hal->ctx, line->text);
}

void qm_trace(const qm_hal_t *hal, uint32_t now, const char *text)
{
    // Returns before any formatting when no trace callback is set, so a disabled trace costs only
    // this check.
    if (!hal || !hal->trace)
        return;
    qm_line_t line;
    qm_line_start(&line, now, text);
    qm_line_send(hal, &line);
}

void qm_trace_kv(const qm_hal_t *hal, uint32_t now, const char *text, const char *key,
                 uint32_t value)
{
    if (!hal || !hal->trace)
        return;
    qm_line_t line;
    qm_line_start(&line, now, text);
    qm_line_kv(&line, key, value);
    qm_line_send(hal, &line);
}
