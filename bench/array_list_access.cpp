// The renderer reads and writes its per-vertex and per-triangle arrays by
// index through IntArrayList and FloatArrayList; that access must cost no
// more than a range test over a raw array.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"

static void BM_FloatArrayListScale(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FloatArrayList in(n);
    FloatArrayList out(n);
    for (int i = 0; i < n; ++i) in.setFloat(i * 0.5f, i);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) out.setFloat(in.getFloat(i) * 1.25f + 3.0f, i);
        benchmark::DoNotOptimize(out.data);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FloatArrayListScale)->Arg(10000);

static void BM_RawFloatArrayScale(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> in(n);
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) in[i] = i * 0.5f;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) out[i] = in[i] * 1.25f + 3.0f;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RawFloatArrayScale)->Arg(10000);

// Corner indices gathering vertex values, as the triangle loops do.
static void BM_IntArrayListGather(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    IntArrayList corners(n * 3);
    FloatArrayList values(n);
    for (int i = 0; i < n * 3; ++i) corners.setInt((i * 7) % n, i);
    for (int i = 0; i < n; ++i) values.setFloat(static_cast<float>(i), i);
    for (auto _ : state) {
        float sum = 0.0f;
        for (int t = 0; t < n; ++t) {
            sum += values.getFloat(corners.getInt(t * 3)) + values.getFloat(corners.getInt(t * 3 + 1)) +
                   values.getFloat(corners.getInt(t * 3 + 2));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_IntArrayListGather)->Arg(10000);
