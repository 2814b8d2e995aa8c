// The per-vertex transform of a drawn model into camera space, run once per
// drawn item per frame: all vertices, and only those the facing test left in
// use (about half of a closed model's vertices).
#include <benchmark/benchmark.h>

#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "render/Rotations.h"

namespace {

const int kVertices = 10000;

struct VertexSet {
    FloatArrayList inX{kVertices}, inY{kVertices}, inZ{kVertices};
    FloatArrayList outX{kVertices}, outY{kVertices}, outZ{kVertices};
    IntArrayList useCount{kVertices};

    VertexSet() {
        for (int i = 0; i < kVertices; ++i) {
            inX.setFloat(static_cast<float>(i % 97) * 0.25f, i);
            inY.setFloat(static_cast<float>(i % 89) * -0.5f, i);
            inZ.setFloat(static_cast<float>(i % 83) * 0.75f, i);
            // Runs of used and unused vertices, as neighbouring triangles
            // tend to face the same way.
            useCount.setInt((i / 16) % 2, i);
        }
    }
};

// A turn with a move, as a camera-space matrix of an item looks.
const float kMatrix[4][4] = {{0.36f, 0.48f, -0.8f, 0.0f},
                             {-0.8f, 0.6f, 0.0f, 0.0f},
                             {0.48f, 0.64f, 0.6f, 0.0f},
                             {10.0f, -20.0f, 35.0f, 1.0f}};

void BM_TransformAllVertices(benchmark::State& state) {
    VertexSet v;
    for (auto _ : state) {
        Rotations::calculateRotation2(kMatrix, &v.outX, &v.outY, &v.outZ, &v.inX, &v.inY, &v.inZ,
                                      &v.useCount);
        benchmark::DoNotOptimize(v.outX.data);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_TransformAllVertices);

void BM_TransformUsedVertices(benchmark::State& state) {
    VertexSet v;
    for (auto _ : state) {
        Rotations::calculateRotation(kMatrix, &v.outX, &v.outY, &v.outZ, &v.inX, &v.inY, &v.inZ,
                                     &v.useCount);
        benchmark::DoNotOptimize(v.outX.data);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_TransformUsedVertices);

}  // namespace
