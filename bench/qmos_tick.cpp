// The device tick on a full program (24 rules, 7 schedules), as the simulator
// drives it: every 100 ms of device time, and once per device minute when the
// host sleeps as long as the device allows.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "qmos/qmos.h"

namespace {

uint32_t g_sink; // keeps the trace callback from being optimised away

void countLine(void *, const char *line) { g_sink += static_cast<uint8_t>(line[0]); }

qmos_program_t fullProgram()
{
    qmos_program_t p{};
    p.ver = 1;
    p.has_clock = true;
    p.clock = 8 * 60;
    p.has_quiet = true;
    p.quiet_from = 22;
    p.quiet_to = 6;
    const uint8_t sched[7][4] = {{1, 7, 30, 0},  {1, 12, 0, 0x1F}, {1, 18, 45, 0x60}, {2, 15, 9, 17},
                                 {2, 30, 22, 6}, {2, 5, 0, 0},     {1, 23, 59, 0}};
    p.nsched = 7;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 4; ++j)
            p.sched[i][j] = sched[i][j];
    p.nrules = 24;
    for (uint8_t i = 0; i < 24; ++i) {
        qm_rule_t &r = p.rules[i];
        r.ev = static_cast<uint8_t>(i < 14 ? QM_EV_SCHEDULE : 1 + i % 19);
        r.evArg = static_cast<uint8_t>(i % 8);
        r.cond = static_cast<uint8_t>(i % 4);
        r.act = static_cast<uint8_t>(1 + i % 11);
        r.arg = r.act == QM_ACT_TIMER ? qmos_pack_timer(1 + i % 4, 1 + i) : static_cast<uint8_t>(i * 7);
    }
    return p;
}

struct Device {
    qmos_t s;
    qm_hal_t hal{};
    Device()
    {
        hal.trace = countLine;
        const qmos_program_t p = fullProgram();
        uint8_t bytes[128];
        const int32_t n = qmos_encode_program(&p, bytes, sizeof bytes);
        qmos_init(&s, QM_DEV_RING, &hal, 0);
        if (n == 0 || !qmos_load_program(&s, bytes, static_cast<uint16_t>(n), 0))
            __builtin_trap();
        qmos_motion(&s, 0, 0);
    }
};

void BM_TickEvery100ms(benchmark::State &state)
{
    Device d;
    uint32_t now = 0;
    for (auto _ : state) {
        now += 100;
        benchmark::DoNotOptimize(qmos_tick(&d.s, now));
    }
}
BENCHMARK(BM_TickEvery100ms);

void BM_TickEveryMinute(benchmark::State &state)
{
    Device d;
    uint32_t now = 0;
    for (auto _ : state) {
        now += 60000;
        benchmark::DoNotOptimize(qmos_tick(&d.s, now));
    }
}
BENCHMARK(BM_TickEveryMinute);

// The worst case: ten missed minutes caught up in one tick.
void BM_TickCatchUpTenMinutes(benchmark::State &state)
{
    Device d;
    uint32_t now = 0;
    for (auto _ : state) {
        now += 600000;
        benchmark::DoNotOptimize(qmos_tick(&d.s, now));
    }
}
BENCHMARK(BM_TickCatchUpTenMinutes);

} // namespace

BENCHMARK_MAIN();
