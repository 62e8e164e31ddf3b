/*
 * Turns optical frames for this device into actions. A single frame shows a face or loads a v1
 * program directly. v2 parts are gathered in the state's a7 buffer by sequence number and loaded
 * once every part is there. A finished transfer with the same sequence and checksum as the last
 * loaded one within 10 minutes is dropped.
 */
#include "qmos/transfer.h"

#include "qmos/events.h"
#include "qmos/mem.h"
#include "qmos/optical.h"
#include "qmos/osstate.h"

namespace {

// A program sent again within 10 minutes is the same transfer repeated.
const uint32_t kRepeatMs = 600000;

// The moment a part of len payload bytes began: its frame copy is
// 16 + 16 * (len + 6) cells of 50 ms.
uint32_t part_began(uint32_t now, uint8_t len)
{
    // Example: a part of 10 bytes began 800 * 10 + 5,600 = 13,600 ms before now.
    return now - (len * 800u + 5600u);
}

void collect_part(qm_state_t *st, const qm_frame_t &f, uint32_t now)
{
    // The part byte holds the part count in its low four bits and the part's index in its high
    // four; every part except the last must be full size.
    const uint8_t parts = f.part & 15u;
    const uint8_t index = static_cast<uint8_t>(f.part >> 4);
    if (parts < 1 || parts > QM_A7_PARTS || index >= parts || f.len == 0
        || (index < parts - 1 && f.len != QM_A7_PART_BYTES))
        return;
    // A new sequence or part count restarts collection and drops any parts gathered so far; the
    // start time comes from the first part received.
    if (!st->a7_active || f.seq != st->a7_seq || parts != st->a7_parts) {
        st->a7_seq = f.seq;
        st->a7_parts = parts;
        st->a7_have = 0;
        st->a7_active = true;
        st->a7_start = part_began(now, f.len);
    }
    qm_memcpy(st->a7_buf + QM_A7_PART_BYTES * index, f.payload, f.len);
    st->a7_len[index] = f.len;
    st->a7_have = static_cast<uint8_t>(st->a7_have | 1u << index);
    // Each index received sets its bit, and loading waits until the low parts bits are all set;
    // three parts need 0b111.
    if (st->a7_have != (1u << parts) - 1u)
        return;

    const uint32_t total = QM_A7_PART_BYTES * (parts - 1u) + st->a7_len[parts - 1];
    // The last two bytes, high byte first, act as the transfer's checksum for the repeat check.
    const uint16_t crc = total < 2 ? 0
                                   : static_cast<uint16_t>(st->a7_buf[total - 2] << 8
                                                           | st->a7_buf[total - 1]);
    st->a7_active = false;
    if (st->opt_last_valid && st->opt_last_seq == f.seq && st->opt_last_crc == crc
        && now - st->opt_last_time < kRepeatMs)
        return;
    if (qm_load_v2(st, st->a7_buf, total, now, "optical", QM_CLOCK_ALWAYS, st->a7_start)) {
        // The repeat record is set only after a successful load, so a transfer that failed to load
        // can be sent again.
        st->opt_last_valid = true;
        st->opt_last_seq = f.seq;
        st->opt_last_crc = crc;
        st->opt_last_time = now;
    }
}

} // namespace

extern "C" void qmos_optical_sample(qmos_t *s, int32_t x, uint32_t now)
{
    if (!s)
        return;
    qm_state_t *st = qm_state(s);
    qm_frame_t f;
    if (!qm_optical_feed(&st->optical, x, &f) || f.target != st->device)
        return;
    switch (f.type) {
    case QM_FRAME_V1:
        qm_load_v1(st, f.payload, f.len, now, "optical-v1");
        break;
    case QM_FRAME_FACE:
        qm_act(st, QM_ACT_EPAPER, f.value, now);
        break;
    case QM_FRAME_V2_PART:
        collect_part(st, f, now);
        break;
    default:
        break;
    }
}
