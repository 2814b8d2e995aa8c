// The span mappers fill every visible pixel of a frame. Two measures at
// 640x480: the fill rate of each mapper class on a fixed set of
// triangles (depth cleared before every pass, outside the timing), and the
// time of one synthetic frame of textured triangles at three depths,
// depth clear included, as a scene draws it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "render/TColourMapareFLow.h"
#include "render/TColourMapareFMedium.h"
#include "render/TGMapareFLow.h"
#include "render/TGMapareFMedium.h"
#include "render/TGRGBMapareFLow.h"
#include "render/TGRGBMapareFMedium.h"
#include "render/TMapare.h"
#include "render/TMapareData.h"
#include "render/TMapareFLow.h"
#include "render/TMapareFMedium.h"
#include "render/TPolytri.h"
#include "render/TTMapareFMedium.h"
#include "render/TTransparentMapare.h"
#include "render/TUVGMapareFLow.h"
#include "render/TUVGMapareFMedium.h"
#include "render/TUVGRGBMapareFLow.h"
#include "render/TUVGRGBMapareFMedium.h"

namespace {

const int kWidth = 640;
const int kHeight = 480;
const int kTextureSize = 256;
const float kClear = 2621440.0f;

struct Screen {
    std::vector<unsigned int> frame;
    std::vector<float> depth;
    std::vector<unsigned int> texture;

    Screen()
        : frame(static_cast<size_t>(kWidth) * (kHeight + 2), 0),
          depth(frame.size(), kClear),
          texture(static_cast<size_t>(kTextureSize) * kTextureSize) {
        std::mt19937 rng(5);
        for (unsigned int& t : texture) t = (rng() & 0x00ffffffu) | 1u;  // no holes
    }

    void clearDepth() { std::fill(depth.begin(), depth.begin() + kWidth * kHeight, kClear); }

    template <class Mapper>
    void attach(Mapper& m) {
        m.frameBuffer = frame.data();
        m.depthBuffer = depth.data();
        m.width = kWidth;
        m.lastRow = kHeight - 1;
        attachTexture(m, 0);
    }

private:
    // The texture's size, for the classes that read a texture.
    template <class Mapper>
    static auto attachTexture(Mapper& m, int) -> decltype(m.textureWidth, void()) {
        m.textureWidth = kTextureSize;
        m.textureHeight = kTextureSize;
    }
    template <class Mapper>
    static void attachTexture(Mapper&, long) {}
};

// The corners a triangle is drawn from; draw() writes them into the screen
// triangle as the draw path does (u, v already in texels).
struct Corners {
    float x[3], y[3], z[3], u[3], v[3];

    void load(TPolytri& tri, unsigned int* texture) const {
        tri.x1 = x[0]; tri.y1 = y[0]; tri.z1 = z[0]; tri.u1 = u[0]; tri.v1 = v[0];
        tri.x2 = x[1]; tri.y2 = y[1]; tri.z2 = z[1]; tri.u2 = u[1]; tri.v2 = v[1];
        tri.x3 = x[2]; tri.y3 = y[2]; tri.z3 = z[2]; tri.u3 = u[2]; tri.v3 = v[2];
        tri.texture = texture;
    }
};

// 300 random triangles across the screen, 2 to 35 units deep (all in front
// of the far limit), corners tilted in depth so the perspective matters.
std::vector<Corners> fixedTriangles() {
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> sx(-1.4f, kWidth + 0.4f), sy(-1.4f, kHeight + 0.4f);
    std::uniform_real_distribution<float> sz(2.0f, 35.0f), st(-300.0f, 600.0f);
    std::vector<Corners> tris(300);
    for (Corners& c : tris) {
        for (int k = 0; k < 3; ++k) {
            c.x[k] = sx(rng);
            c.y[k] = sy(rng);
            c.z[k] = sz(rng);
            c.u[k] = st(rng);
            c.v[k] = st(rng);
        }
    }
    return tris;
}

// A layer of triangles tiling the rectangle [x0, x1) x [y0, y1) at depth z,
// two triangles per 40 x 40 cell, each cell showing the whole texture.
void addLayer(std::vector<Corners>& tris, float x0, float x1, float y0, float y1, float z) {
    const float cell = 40.0f;
    for (float y = y0; y < y1; y += cell) {
        for (float x = x0; x < x1; x += cell) {
            const float xa = x - 0.5f, ya = y - 0.5f, xb = x + cell - 0.5f, yb = y + cell - 0.5f;
            const float t = static_cast<float>(kTextureSize);
            tris.push_back({{xa, xb, xb}, {ya, ya, yb}, {z, z, z}, {0, t, t}, {0, 0, t}});
            tris.push_back({{xa, xb, xa}, {ya, yb, yb}, {z, z, z}, {0, t, 0}, {0, t, t}});
        }
    }
}

// Pixels the triangles cover (each drawn alone on a cleared buffer).
long coveredPixels(const std::vector<Corners>& tris) {
    Screen screen;
    TMapareFMedium mapper;
    screen.attach(mapper);
    TPolytri tri;
    long covered = 0;
    for (const Corners& c : tris) {
        screen.clearDepth();
        c.load(tri, screen.texture.data());
        mapper.drawtpolyperspsubtri(&tri);
        covered += std::count_if(screen.depth.begin(), screen.depth.begin() + kWidth * kHeight,
                                 [](float d) { return d != kClear; });
    }
    return covered;
}

template <class Mapper>
void fillRate(benchmark::State& state) {
    static const std::vector<Corners> tris = fixedTriangles();
    static const long covered = coveredPixels(tris);
    Screen screen;
    Mapper mapper;
    screen.attach(mapper);
    TPolytri tri;
    for (auto _ : state) {
        state.PauseTiming();
        screen.clearDepth();
        state.ResumeTiming();
        for (const Corners& c : tris) {
            c.load(tri, screen.texture.data());
            mapper.drawtpolyperspsubtri(&tri);
        }
        benchmark::DoNotOptimize(screen.frame.data());
        benchmark::ClobberMemory();
    }
    state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(covered) * 1e-6 * state.iterations(),
                                                    benchmark::Counter::kIsRate);
    state.counters["pixels/pass"] = static_cast<double>(covered);
}

// The colour inputs a class has, set as the draw path sets them.
template <class Mapper>
auto setLight(Mapper& m, int) -> decltype(m.lightColour, void()) {
    m.lightColour[0] = 1.0f;
    m.lightColour[1] = 0.8f;
    m.lightColour[2] = 0.6f;
}
template <class Mapper>
void setLight(Mapper&, long) {}
template <class Mapper>
auto setPolygon(Mapper& m, int) -> decltype(m.polygonColour, void()) {
    m.polygonColour[0] = 200.0f;
    m.polygonColour[1] = 120.0f;
    m.polygonColour[2] = 40.0f;
}
template <class Mapper>
void setPolygon(Mapper&, long) {}
template <class Mapper>
auto setFlat(Mapper& m, int) -> decltype(m.flatColour, void()) {
    m.flatColour = 0x00c08040u;
}
template <class Mapper>
void setFlat(Mapper&, long) {}

// The clipped records of the fixed triangles for a class reading `channels`
// channels: u and v as fractions of the texture first when textured, then
// light values between 0.2 and 1.
std::vector<TMapareData*> channelRecords(const std::vector<Corners>& tris, int channels, bool textured) {
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> light(0.2f, 1.0f);
    std::vector<TMapareData*> records;
    for (const Corners& c : tris) {
        TMapareData* r = new TMapareData(0, channels);
        for (int i = 0; i < channels; ++i) {
            for (int k = 0; k < 3; ++k) {
                float v = light(rng);
                if (textured && i == 0) v = c.u[k] / kTextureSize;
                if (textured && i == 1) v = c.v[k] / kTextureSize;
                r->channels->getObject(i)->setFloat(v, k);
            }
        }
        records.push_back(r);
    }
    return records;
}

// The fill rate of a class drawn from clipped records.
template <class Mapper>
void channelFillRate(benchmark::State& state, int channels, bool textured) {
    static const std::vector<Corners> tris = fixedTriangles();
    static const long covered = coveredPixels(tris);
    const std::vector<TMapareData*> records = channelRecords(tris, channels, textured);
    Screen screen;
    Mapper mapper;
    screen.attach(mapper);
    setLight(mapper, 0);
    setPolygon(mapper, 0);
    setFlat(mapper, 0);
    TPolytri tri;
    for (auto _ : state) {
        state.PauseTiming();
        screen.clearDepth();
        state.ResumeTiming();
        for (size_t i = 0; i < tris.size(); ++i) {
            tris[i].load(tri, screen.texture.data());
            mapper.drawtpolyperspsubtri(&tri, records[i]);
        }
        benchmark::DoNotOptimize(screen.frame.data());
        benchmark::ClobberMemory();
    }
    for (TMapareData* r : records) delete r;
    state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(covered) * 1e-6 * state.iterations(),
                                                    benchmark::Counter::kIsRate);
    state.counters["pixels/pass"] = static_cast<double>(covered);
}

void BM_FillRate_TMapareFMedium(benchmark::State& state) { fillRate<TMapareFMedium>(state); }
void BM_FillRate_TMapareFLow(benchmark::State& state) { fillRate<TMapareFLow>(state); }
void BM_FillRate_TTMapareFMedium(benchmark::State& state) { fillRate<TTMapareFMedium>(state); }
void BM_FillRate_TMapare(benchmark::State& state) { fillRate<TMapare>(state); }
void BM_FillRate_TTransparentMapare(benchmark::State& state) { fillRate<TTransparentMapare>(state); }
void BM_FillRate_TUVGMapareFMedium(benchmark::State& state) { channelFillRate<TUVGMapareFMedium>(state, 3, true); }
void BM_FillRate_TUVGMapareFLow(benchmark::State& state) { channelFillRate<TUVGMapareFLow>(state, 3, true); }
void BM_FillRate_TUVGRGBMapareFMedium(benchmark::State& state) {
    channelFillRate<TUVGRGBMapareFMedium>(state, 5, true);
}
void BM_FillRate_TUVGRGBMapareFLow(benchmark::State& state) { channelFillRate<TUVGRGBMapareFLow>(state, 5, true); }
void BM_FillRate_TColourMapareFMedium(benchmark::State& state) {
    channelFillRate<TColourMapareFMedium>(state, 0, false);
}
void BM_FillRate_TColourMapareFLow(benchmark::State& state) { channelFillRate<TColourMapareFLow>(state, 0, false); }
void BM_FillRate_TGMapareFMedium(benchmark::State& state) { channelFillRate<TGMapareFMedium>(state, 1, false); }
void BM_FillRate_TGMapareFLow(benchmark::State& state) { channelFillRate<TGMapareFLow>(state, 1, false); }
void BM_FillRate_TGRGBMapareFMedium(benchmark::State& state) { channelFillRate<TGRGBMapareFMedium>(state, 3, false); }
void BM_FillRate_TGRGBMapareFLow(benchmark::State& state) { channelFillRate<TGRGBMapareFLow>(state, 3, false); }
BENCHMARK(BM_FillRate_TMapareFMedium)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TMapareFLow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TTMapareFMedium)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TUVGMapareFMedium)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TUVGMapareFLow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TUVGRGBMapareFMedium)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TUVGRGBMapareFLow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TColourMapareFMedium)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TColourMapareFLow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TGMapareFMedium)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TGMapareFLow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TGRGBMapareFMedium)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TGRGBMapareFLow)->Unit(benchmark::kMillisecond);
// The base mappers divide per pixel; their depth is z, not 65536 z, so
// each pass redraws what the last left (the clear restores 65536 x 40).
BENCHMARK(BM_FillRate_TMapare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRate_TTransparentMapare)->Unit(benchmark::kMillisecond);

// Draws the layers of one frame after the scene's depth clear.
void drawFrame(benchmark::State& state, const std::vector<Corners>& tris) {
    const long covered = coveredPixels(tris);
    Screen screen;
    TMapareFMedium mapper;
    screen.attach(mapper);
    TPolytri tri;
    for (auto _ : state) {
        screen.clearDepth();
        for (const Corners& c : tris) {
            c.load(tri, screen.texture.data());
            mapper.drawtpolyperspsubtri(&tri);
        }
        benchmark::DoNotOptimize(screen.frame.data());
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(tris.size());
    state.counters["covered"] = static_cast<double>(covered);
}

// A full-screen wall at z = 25, a full-screen wall behind the far limit at
// z = 60 (rasterised, never shown), and a near panel at z = 8 over the left
// half, drawn in that order.
void BM_FrameThreeDepths(benchmark::State& state) {
    static const std::vector<Corners> tris = [] {
        std::vector<Corners> t;
        addLayer(t, 0, kWidth, 0, kHeight, 25.0f);
        addLayer(t, 0, kWidth, 0, kHeight, 60.0f);
        addLayer(t, 0, kWidth / 2, 0, kHeight, 8.0f);
        return t;
    }();
    drawFrame(state, tris);
}
BENCHMARK(BM_FrameThreeDepths)->Unit(benchmark::kMillisecond);

// The layer behind the far limit alone: what z >= 40 costs.
void BM_FrameHiddenLayerOnly(benchmark::State& state) {
    static const std::vector<Corners> tris = [] {
        std::vector<Corners> t;
        addLayer(t, 0, kWidth, 0, kHeight, 60.0f);
        return t;
    }();
    drawFrame(state, tris);
}
BENCHMARK(BM_FrameHiddenLayerOnly)->Unit(benchmark::kMillisecond);

}  // namespace
