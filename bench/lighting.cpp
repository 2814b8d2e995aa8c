// Per-vertex lighting of one drawn model, run once per lit item per frame:
// a 10,000-vertex model under four lights (distant, point and two spots),
// with each worker: intensity or RGB, not proportional (0), proportional (1)
// and bone vertices (2).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tests/render/LightingScene.h"

namespace {

using lighttest::Lights;
using lighttest::LitModel;
using lighttest::Vec3;
using lighttest::VertexSpec;

const int kVertices = 10000;

// A turn with a move, as an item's world matrix looks.
const float kWorld[4][4] = {{0.36f, 0.48f, -0.8f, 0.0f},
                            {-0.8f, 0.6f, 0.0f, 0.0f},
                            {0.48f, 0.64f, 0.6f, 0.0f},
                            {10.0f, -20.0f, 35.0f, 1.0f}};

// Vertices on a sphere of radius 10 with outward unit normals, seen from
// 30 units away.
std::vector<VertexSpec> sphere() {
    std::vector<VertexSpec> vertices;
    const int rings = 100;
    for (int i = 0; i < kVertices; ++i) {
        float theta = 3.14159265f * static_cast<float>(i / rings) / static_cast<float>(kVertices / rings - 1);
        float phi = 6.2831853f * static_cast<float>(i % rings) / static_cast<float>(rings);
        Vec3 n = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
        Vec3 v = {10 * n.x, 10 * n.y, 10 * n.z};
        vertices.push_back({v, n, {v.x, v.y, v.z + 30}, {v.x * 1.01f, v.y, v.z}});
    }
    return vertices;
}

void addFourLights(Lights& lights) {
    lights.add(lighttest::distant({0.6f, 0, -0.8f}, {0.2f, 0.2f, 0.2f}, {1, 0.9f, 0.8f}));
    lights.add(lighttest::point({-20, 5, 0}, {0.5f, 0.5f, 1}));
    lights.add(lighttest::spot({0, 0, -1}, {0, 0, 25}, 0.5f));
    lights.add(lighttest::spot({0.8f, 0, -0.6f}, {-10, 20, 15}, 0.7f));
}

void BM_LightIntensity(benchmark::State& state) {
    LitModel model(sphere());
    Lights lights;
    addFourLights(lights);
    int type = static_cast<int>(state.range(0));
    for (auto _ : state) {
        model.handler->computeMultiplyLights(&lights.list, kWorld, type);
        benchmark::DoNotOptimize(model.intensity.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_LightIntensity)->Arg(0)->Arg(1)->Arg(2);

void BM_LightRGB(benchmark::State& state) {
    LitModel model(sphere());
    Lights lights;
    addFourLights(lights);
    int type = static_cast<int>(state.range(0));
    for (auto _ : state) {
        model.handler->computeMultiplyRGBLights(&lights.list, kWorld, type);
        benchmark::DoNotOptimize(model.red.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_LightRGB)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
