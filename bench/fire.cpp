// The screen fire is painted over every frame (640 x 480, one 2x2 block per
// heat cell) and steps its simulation once per interval; fire textures run
// the same per texture and frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "render/Fire.h"

namespace {

const int kWidth = 640;
const int kHeight = 480;

// A frame with a lit shape in the middle (silhouette mode stands on it) and
// black above, as after a 3D scene.
std::vector<int> sceneFrame() {
    std::vector<int> frame(static_cast<size_t>(kWidth) * (kHeight + 2), 0);
    for (int y = 240; y < kHeight; ++y) {
        for (int x = 80; x < kWidth - 80; ++x) frame[static_cast<size_t>(y) * kWidth + x] = 0x00406080;
    }
    return frame;
}

// range(0): fire mode; range(1): 1 = a simulation step on every call.
void BM_FireLoop(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const float dt = state.range(1) ? 1.0f : 0.0f;
    Fire fire(kWidth, kHeight, 100);
    fire.set(mode, 599, 300, 4, 1.0f);
    std::vector<int> frame = sceneFrame();
    const std::vector<int> clean = frame;
    fire.fireLoop(frame.data(), 1.0f);  // gathers the first interval
    for (auto _ : state) {
        state.PauseTiming();
        frame = clean;
        state.ResumeTiming();
        fire.fireLoop(frame.data(), dt);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FireLoop)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond);

// The warm-up that set runs before the show: range(0) x range(1) pixels,
// row divisor range(2), 20 rounds. Items are the heat cells the rounds step
// (cols x rows each), so the time per item is a round's cost per cell.
void BM_FireWarmUp(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int rowDivisor = static_cast<int>(state.range(2));
    const int rounds = 20;
    for (auto _ : state) {
        Fire fire(width, height, rounds);
        fire.set(1, 0, 380, rowDivisor, 1.0f);
        benchmark::DoNotOptimize(fire.heatGrid);
    }
    int rows = height / rowDivisor;
    state.SetItemsProcessed(state.iterations() * rounds * static_cast<int64_t>(width / 2) * (rows > 0 ? rows : 1));
}
BENCHMARK(BM_FireWarmUp)
    ->Args({640, 480, 1})
    ->Args({640, 480, 12})
    ->Args({64, 64, 4})
    ->Args({2048, 2048, 1})
    ->Args({4096, 4096, 1})
    ->Args({8, 4096, 1})
    ->Args({4096, 8, 1})
    ->Args({640, 480, 100000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
