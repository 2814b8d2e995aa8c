// Building a large chunk container, as a model cache write does, and reading
// it back through the cursors. Appending must stay linear in the chunk count.
#include <benchmark/benchmark.h>

#include "foundation/Binary.h"

static void BM_BinaryAppendMixed(benchmark::State& state) {
    const int chunks = static_cast<int>(state.range(0));
    String name("texture.rgb");
    for (auto _ : state) {
        Binary b;
        for (int i = 0; i < chunks; ++i) {
            switch (i % 3) {
            case 0: b.addInt(i); break;
            case 1: b.addFloat(i * 0.5f); break;
            default: b.addString(name); break;
            }
        }
        benchmark::DoNotOptimize(b.data);
    }
    state.SetItemsProcessed(state.iterations() * chunks);
}
BENCHMARK(BM_BinaryAppendMixed)->Arg(10000)->Arg(100000);

static void BM_BinaryCursorRead(benchmark::State& state) {
    const int chunks = static_cast<int>(state.range(0));
    Binary b;
    for (int i = 0; i < chunks; ++i) {
        b.addInt(i);
        b.addFloat(i * 0.5f);
    }
    for (auto _ : state) {
        b.resetInternIndexForInt();
        b.resetInternIndexForFloat();
        long long sum = 0;
        for (int i = 0; i < chunks; ++i) {
            sum += b.getInt();
            sum += static_cast<long long>(b.getFloat());
            b.internIndexForwardForInt();
            b.internIndexForwardForFloat();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * chunks * 2);
}
BENCHMARK(BM_BinaryCursorRead)->Arg(100000);
