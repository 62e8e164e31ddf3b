// The headless scenario run: how many device ticks per second it manages on a
// 30-day scenario, and what the engine adds per tick to a bare loop of
// qmos_tick over the same program, both measured in the same run.

#include "device/qmcodec.h"
#include "device/qmcore.h"
#include "qmos/qmos.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t thirtyDaysMs = 30u * 24 * 60 * 60 * 1000;
constexpr std::uint32_t hourMs = 60 * 60 * 1000;
constexpr std::uint32_t startClock = 7 * 60; // 2026-01-01 07:00
constexpr std::uint64_t ticks = thirtyDaysMs / 100 + 1;

std::vector<std::uint8_t> dayProgram()
{
    Program program;
    program.quiet = std::vector<std::int64_t>{22, 6};
    program.schedules = {Sched{"daily", 7, 30}, Sched{"every", 7, 0, 0, 30, 9, 18}};
    program.rules = {
        Rule2{12, 1, 0, 2, 0x21},  // morning: a long vibration
        Rule2{12, 2, 1, 1, 0x2B},  // every half hour outside quiet hours: green blink
        Rule2{1, 0, 0, 4, 0x05},   // a tap starts a five-minute timer
        Rule2{9, 1, 0, 8, 3},      // which notifies when it runs out
        Rule2{14, 1, 0, 3, 254},   // step goals turn the face
        Rule2{10, 0, 0, 8, 3},
    };
    return Qm::encode(program);
}

// A tap every hour, steps twice a day, the battery running down and charging.
std::vector<QmCore::Step> daySteps()
{
    std::vector<QmCore::Step> steps;
    for (std::uint32_t t = 0; t < thirtyDaysMs; t += hourMs) {
        QmCore::Step tap;
        tap.t = t;
        tap.ev = 1;
        steps.push_back(tap);
        if (t % (12 * hourMs) == 0) {
            QmCore::Step walk;
            walk.t = t + 1;
            walk.steps = (t / hourMs) % 24 == 0 ? 500u : 4000u;
            walk.battery = std::pair<std::int64_t, std::int64_t>{static_cast<std::int64_t>(100 - (t / hourMs) % 90), 0};
            steps.push_back(walk);
        }
    }
    return steps;
}

void ignoreLine(void *, const char *) {}

// The same program ticked by a plain loop: no steps, no line collection.
double bareSeconds(const std::vector<std::uint8_t> &program)
{
    static qmos_t s;
    qm_hal_t hal{};
    hal.trace = &ignoreLine;
    const auto begin = std::chrono::steady_clock::now();
    s = qmos_t{};
    qmos_init(&s, 2, &hal, 0);
    qmos_load_program(&s, program.data(), static_cast<std::uint16_t>(program.size()), 0);
    qmos_set_clock(&s, startClock, 0);
    for (std::uint64_t t = 0; t <= thirtyDaysMs; t += 100)
        benchmark::DoNotOptimize(qmos_tick(&s, static_cast<std::uint32_t>(t)));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

double engineSeconds(QmCore &core, const std::vector<std::uint8_t> &program, const std::vector<QmCore::Step> &steps,
                     std::size_t &lines)
{
    const auto begin = std::chrono::steady_clock::now();
    lines = core.runScenario(program, startClock, std::pair<std::int64_t, std::int64_t>{80, 0}, steps, thirtyDaysMs)
                .size();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// One 30-day scenario per iteration; reports ticks per second.
void BM_RunScenario30Days(benchmark::State &state)
{
    const auto program = dayProgram();
    const auto steps = daySteps();
    QmCore core("ring");
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = core.runScenario(program, startClock, std::pair<std::int64_t, std::int64_t>{80, 0}, steps,
                                 thirtyDaysMs)
                    .size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["ticks_per_s"] =
        benchmark::Counter(static_cast<double>(ticks * state.iterations()), benchmark::Counter::kIsRate);
    state.counters["trace_lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_RunScenario30Days)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Engine and bare loop alternately in each iteration: the ratio of their
// costs per tick, free of drift between separate benchmark runs.
void BM_EngineOverBareLoop(benchmark::State &state)
{
    const auto program = dayProgram();
    const auto steps = daySteps();
    QmCore core("ring");
    double engine = 0;
    double bare = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        engine += engineSeconds(core, program, steps, lines);
        bare += bareSeconds(program);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["engine_ns_per_tick"] = engine / runs / static_cast<double>(ticks) * 1e9;
    state.counters["bare_ns_per_tick"] = bare / runs / static_cast<double>(ticks) * 1e9;
    state.counters["ratio"] = engine / bare;
}
BENCHMARK(BM_EngineOverBareLoop)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
