// Cost of the optical receiver per light sample (one sample per ms on the
// device): a clean multi-part transmission, light that keeps the cell buffer
// full of undecodable cells (the receiver's worst case: every edge searches
// the whole buffer), and a dark sensor.
#include "qmos/optical.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<int32_t> samplesOf(const std::vector<uint8_t> &cells)
{
    std::vector<int32_t> samples;
    for (uint8_t c : cells)
        samples.insert(samples.end(), 50, c ? 900 : 100);
    samples.insert(samples.end(), 1000, 100);
    return samples;
}

std::vector<int32_t> transmission()
{
    std::vector<uint8_t> program(147);
    for (size_t i = 0; i < program.size(); ++i)
        program[i] = static_cast<uint8_t>(i * 37 + 11);
    const int32_t n = qmos_optical_frames_a7(program.data(), 147, 2, 1, nullptr, 0);
    std::vector<uint8_t> cells(static_cast<size_t>(n));
    qmos_optical_frames_a7(program.data(), 147, 2, 1, cells.data(), n);
    return samplesOf(cells);
}

// Manchester-looking cells with a preamble tail every so often but never a
// frame type byte, with no pause long enough to flush.
std::vector<int32_t> junk()
{
    std::vector<uint8_t> cells;
    uint32_t seed = 12345;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const uint8_t bit = (seed >> 16) & 1;
        cells.push_back(bit);
        cells.push_back(static_cast<uint8_t>(1 - bit));
    }
    std::vector<int32_t> samples = samplesOf(cells);
    samples.resize(samples.size() - 1000);
    return samples;
}

void feedAll(benchmark::State &state, const std::vector<int32_t> &samples)
{
    qm_optical_t rx;
    qm_frame_t rec;
    int64_t frames = 0;
    for (auto _ : state) {
        qm_optical_init(&rx);
        for (int32_t x : samples)
            frames += qm_optical_feed(&rx, x, &rec);
        benchmark::DoNotOptimize(frames);
    }
    state.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(samples.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OpticalReceiverTransmission(benchmark::State &state)
{
    static const std::vector<int32_t> samples = transmission();
    feedAll(state, samples);
}

void BM_OpticalReceiverFullBuffer(benchmark::State &state)
{
    static const std::vector<int32_t> samples = junk();
    feedAll(state, samples);
}

void BM_OpticalReceiverDark(benchmark::State &state)
{
    static const std::vector<int32_t> samples(100000, 100);
    feedAll(state, samples);
}

BENCHMARK(BM_OpticalReceiverTransmission);
BENCHMARK(BM_OpticalReceiverFullBuffer);
BENCHMARK(BM_OpticalReceiverDark);

} // namespace

BENCHMARK_MAIN();
