// The clipper runs once for every visible triangle of every drawn item per
// frame, followed by one fetch per piece. Three mixes: triangles wholly
// inside the view volume (the common case), triangles crossing one side
// plane, and triangles crossing several planes.
#include <benchmark/benchmark.h>

#include "render/Clipping3d.h"
#include "render/TPolytri.h"

namespace {

const int kTriangles = 1024;

struct Model {
    float x[3 * kTriangles], y[3 * kTriangles], z[3 * kTriangles];
    int corner1[kTriangles], corner2[kTriangles], corner3[kTriangles];
    float u1[kTriangles], v1[kTriangles], u2[kTriangles], v2[kTriangles], u3[kTriangles], v3[kTriangles];
    float light[3 * kTriangles];

    // Triangle i is the base triangle moved by a small step that changes
    // with i, so no two triangles are equal.
    explicit Model(const float (&base)[3][3]) {
        for (int i = 0; i < kTriangles; ++i) {
            const float jitter = static_cast<float>(i % 17) * 0.01f;
            for (int k = 0; k < 3; ++k) {
                const int v = 3 * i + k;
                x[v] = base[k][0] + jitter;
                y[v] = base[k][1] - jitter;
                z[v] = base[k][2] + jitter;
                light[v] = 0.5f + jitter;
            }
            corner1[i] = 3 * i;
            corner2[i] = 3 * i + 1;
            corner3[i] = 3 * i + 2;
            u1[i] = 0.0f;
            v1[i] = 0.0f;
            u2[i] = 1.0f;
            v2[i] = 0.0f;
            u3[i] = 0.0f;
            v3[i] = 1.0f;
        }
    }

    void attach(Clipping3d& clipper) {
        clipper.transformedX = x;
        clipper.transformedY = y;
        clipper.transformedZ = z;
        clipper.corner1 = corner1;
        clipper.corner2 = corner2;
        clipper.corner3 = corner3;
        clipper.u1 = u1;
        clipper.v1 = v1;
        clipper.u2 = u2;
        clipper.v2 = v2;
        clipper.u3 = u3;
        clipper.v3 = v3;
        clipper.intensity = light;
        clipper.lightRed = light;
        clipper.lightGreen = light;
        clipper.lightBlue = light;
    }
};

// Clips every triangle of the model with u, v and RGB light (the widest
// channel set) and fetches every piece, as the draw path does.
void clipModel(benchmark::State& state, Model& model) {
    Clipping3d clipper;
    clipper.init(640, 480, 0.0f, 1060.0f);
    model.attach(clipper);
    TPolytri tri;
    long pieces = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTriangles; ++i) {
            clipper.clipPolygonAgainst6Planes(i, 5, 5);
            for (int slot = 0; slot < clipper.clippedCount; ++slot) {
                pieces += clipper.getClippedChannelData(&tri, slot, i);
            }
        }
        benchmark::DoNotOptimize(tri);
    }
    state.SetItemsProcessed(state.iterations() * kTriangles);
    state.counters["drawn/triangle"] =
        static_cast<double>(pieces) / static_cast<double>(state.iterations() * kTriangles);
}

void BM_ClipInside(benchmark::State& state) {
    Model model({{0, 0, 50}, {4, 1, 52}, {-2, 4, 48}});
    clipModel(state, model);
}
BENCHMARK(BM_ClipInside);

// Straddles x = z/2 near the right screen edge.
void BM_ClipOnePlane(benchmark::State& state) {
    Model model({{23, 0, 50}, {27, 1, 52}, {21, 4, 48}});
    clipModel(state, model);
}
BENCHMARK(BM_ClipOnePlane);

// A floor triangle wider than the view, from just in front of the eye to
// beyond the far depth: the far, left and right planes cut it.
void BM_ClipSeveralPlanes(benchmark::State& state) {
    Model model({{-60, -3, 8}, {60, -3, 8}, {0, -3, 1500}});
    clipModel(state, model);
}
BENCHMARK(BM_ClipSeveralPlanes);

}  // namespace
