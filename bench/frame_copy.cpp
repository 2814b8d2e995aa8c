// The frame copy to the display runs once per frame over all 640 x 480
// display pixels: a straight row copy for a 640x480 frame, nearest-pixel
// sampling for a scene drawn at another size.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/motor.h"

namespace {

// range(0), range(1): the frame's width and height.
void BM_CopyFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::vector<int> frame(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<int>(i * 2654435761u);
    std::vector<int> display(640 * 480);
    for (auto _ : state) {
        copyFrame(frame.data(), width, height, display.data(), 640 * 4);
        benchmark::DoNotOptimize(display.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}

BENCHMARK(BM_CopyFrame)->Args({640, 480})->Args({320, 240})->Args({512, 384})->Args({1280, 960});

}  // namespace
