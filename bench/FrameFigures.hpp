#pragma once
// Whole-frame benchmarks: each iteration of the benchmark is one frame; the time and the heap
// allocations per frame are returned and put into the benchmark's counters. Include it, in place of
// AllocationCounter.hpp, from the one file of a benchmark binary.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "AllocationCounter.hpp"

struct FrameFigures {
    double usPerFrame = 0.0;
    double allocationsPerFrame = 0.0;
};

/// Runs `frame` once per iteration of `state` and measures those frames.
template <class Frame>
FrameFigures MeasureFrames(benchmark::State& state, Frame&& frame) {
    const std::uint64_t before = g_allocations;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const auto frames = static_cast<double>(state.iterations());
    const FrameFigures figures{us / frames, static_cast<double>(g_allocations - before) / frames};
    state.counters["us_per_frame"] = figures.usPerFrame;
    state.counters["allocs_per_frame"] = figures.allocationsPerFrame;
    return figures;
}
