// One frame of a scene at 640x480: the depth buffer cleared, then one item
// drawn whose model is a textured sphere of 10,000 triangles, lit by a
// distant and a point light: bones and normals, the transform into camera
// space, the facing test, per-vertex lighting, the clipper and the mappers.
// From 30 units away a third of the sphere shows: about 2,850 of its
// triangles face the camera, and it covers about two fifths of the picture
// (the counters report both). Arguments: light option (0 unlit, 1 intensity, 2 RGB),
// precision (0 low, 1 medium), proportional scale (0 or 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "assets/SGI.h"
#include "items/EngineObject3d.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Clipping3d.h"
#include "render/TColourMapareFLow.h"
#include "render/TColourMapareFMedium.h"
#include "render/TGMapareFLow.h"
#include "render/TGMapareFMedium.h"
#include "render/TGRGBMapareFLow.h"
#include "render/TGRGBMapareFMedium.h"
#include "render/TMapare.h"
#include "render/TMapareFLow.h"
#include "render/TMapareFMedium.h"
#include "render/TTMapareFMedium.h"
#include "render/TTransparentMapare.h"
#include "render/TUVGMapareFLow.h"
#include "render/TUVGMapareFMedium.h"
#include "render/TUVGRGBMapareFLow.h"
#include "render/TUVGRGBMapareFMedium.h"
#include "scenes/LightObject.h"
#include "tests/assets/ModelFixture.h"

namespace {

const int kWidth = 640;
const int kHeight = 480;
const int kRings = 50;
const int kSegments = 100;  // 2 x 50 x 100 = 10,000 triangles
const float kClearDepth = 2621440.0f;

// A scene's frame and depth buffers, with the two spare rows.
struct Buffers {
    std::vector<unsigned int> frame = std::vector<unsigned int>(static_cast<size_t>(kWidth) * (kHeight + 2), 0);
    std::vector<float> depth = std::vector<float>(frame.size(), kClearDepth);

    template <class M>
    void attach() {
        M* m = M::getInstance();
        m->frameBuffer = frame.data();
        m->depthBuffer = depth.data();
        m->width = kWidth;
        m->lastRow = kHeight - 1;
    }
    void attachAll() {
        Clipping3d::getInstance()->init(kWidth, kHeight, 0.0f, 1060.0f);
        attach<TMapare>();
        attach<TMapareFLow>();
        attach<TMapareFMedium>();
        attach<TTMapareFMedium>();
        attach<TTransparentMapare>();
        attach<TGRGBMapareFMedium>();
        attach<TGMapareFMedium>();
        attach<TColourMapareFMedium>();
        attach<TUVGMapareFMedium>();
        attach<TUVGRGBMapareFMedium>();
        attach<TGRGBMapareFLow>();
        attach<TGMapareFLow>();
        attach<TColourMapareFLow>();
        attach<TUVGMapareFLow>();
        attach<TUVGRGBMapareFLow>();
    }
    // The scene's per-frame reset of the picture's depths.
    void clearDepth() { std::fill(depth.begin(), depth.begin() + kWidth * kHeight, kClearDepth); }
};

// A sphere of radius 10 around the origin, its triangles wound to face
// outwards, with texture coordinates running once round it.
void makeSphere(LwoLoader& model) {
    std::vector<modeltest::Vertex> vertices;
    for (int r = 0; r <= kRings; ++r) {
        const float theta = 3.14159265f * static_cast<float>(r) / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const float phi = 6.2831853f * static_cast<float>(s) / kSegments;
            vertices.push_back({10.0f * std::sin(theta) * std::cos(phi), 10.0f * std::cos(theta),
                                10.0f * std::sin(theta) * std::sin(phi)});
        }
    }
    std::vector<modeltest::Triangle> triangles;
    auto at = [](int r, int s) { return r * kSegments + s % kSegments; };
    auto outward = [&](int a, int b, int c) {
        const modeltest::Vertex &p = vertices[a], &q = vertices[b], &w = vertices[c];
        const float e1[3] = {q.x - p.x, q.y - p.y, q.z - p.z};
        const float e2[3] = {w.x - q.x, w.y - q.y, w.z - q.z};
        const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        const float facing = n[0] * (p.x + q.x + w.x) + n[1] * (p.y + q.y + w.y) + n[2] * (p.z + q.z + w.z);
        triangles.push_back(facing >= 0.0f ? modeltest::Triangle{a, b, c} : modeltest::Triangle{a, c, b});
    };
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            outward(at(r, s), at(r, s + 1), at(r + 1, s + 1));
            outward(at(r, s), at(r + 1, s + 1), at(r + 1, s));
        }
    }
    modeltest::makeDrawable(model, vertices, triangles);

    const int polygons = static_cast<int>(triangles.size());
    FloatArrayList* lists[6] = {model.firstU1, model.firstV1, model.firstU2,
                                model.firstV2, model.firstU3, model.firstV3};
    for (int i = 0; i < polygons; ++i) {
        const modeltest::Triangle& t = triangles[i];
        const int corners[3] = {t.a, t.b, t.c};
        for (int k = 0; k < 3; ++k) {
            lists[2 * k]->data[i] = static_cast<float>(corners[k] % kSegments) / kSegments;
            lists[2 * k + 1]->data[i] = static_cast<float>(corners[k] / kSegments) / kRings;
        }
        model.textureIndex->data[i] = 0;
        model.polygonColour->getObject(0)->data[i] = 0x808080;
    }
}

// A 256x256 checker texture.
SGI* checkerTexture() {
    const int size = 256;
    SGI* texture = new SGI(nullptr, size, size, 0);
    texture->pixels = static_cast<unsigned int*>(malloc(sizeof(unsigned int) * size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) texture->pixels[y * size + x] = ((x ^ y) & 16) ? 0xd0a070u : 0x304060u;
    return texture;
}

EngineObject3d* newItem(int kind) {
    return new EngineObject3d(kind, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr);
}

// The sphere 30 units in front of a camera at the origin, turned a little,
// under a distant light and a point light.
struct SphereScene {
    Buffers buffers;
    ObjectLinkedList<SGI> textures;
    LwoLoader model{nullptr, &textures, nullptr};
    std::unique_ptr<EngineObject3d> camera{newItem(3)};
    std::unique_ptr<EngineObject3d> distant{newItem(2)};
    std::unique_ptr<EngineObject3d> point{newItem(2)};
    std::unique_ptr<EngineObject3d> item{newItem(1)};
    ObjectLinkedList<LightObject> lights;

    SphereScene(int lightOption, int precision, bool proportional) {
        makeSphere(model);
        textures.addLast(checkerTexture(), String("checker"));

        distant->setDiffuseColour(1.0f, 0.9f, 0.8f);
        distant->setAmbientColour(0.2f, 0.2f, 0.2f);
        distant->preCalcWorldMatrix[2][0] = 0.6f;  // direction: the third row, negated
        distant->preCalcWorldMatrix[2][2] = -0.8f;
        point->setLightType(1);
        point->setDiffuseColour(0.5f, 0.5f, 1.0f);
        point->preCalcWorldMatrix[3][0] = -20.0f;
        point->preCalcWorldMatrix[3][1] = 5.0f;
        lights.addLast(new LightObject(distant.get()));
        lights.addLast(new LightObject(point.get()));

        SplineOrLinearHandler* motion = new SplineOrLinearHandler(9);
        const float values[9] = {0, 0, 30, 20, 10, 0, 1, 1, 1};
        for (int i = 0; i < 9; ++i) motion->empty(i, values[i]);
        motion->proportional = proportional ? 1 : 0;
        String name("sphere");
        item->addMotion3d(motion, name);
        item->lwoLoad(&model);
        item->lightOptionType = lightOption;
        item->precisionTMap = precision;
        item->startSplineOrLinearHandler();
        item->mulTheMatrisTogetherForObjectAndBones();
        item->addCamera(camera.get());
        buffers.attachAll();
    }

    void frame() {
        buffers.clearDepth();
        item->draw3dAcc(&lights, 0.0f, 0.0f, 0.0f);
    }

    int coveredPixels() const {
        int n = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) n += buffers.depth[static_cast<size_t>(i)] != kClearDepth ? 1 : 0;
        return n;
    }
};

void BM_DrawSphereFrame(benchmark::State& state) {
    SphereScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) {
        scene.frame();
        benchmark::DoNotOptimize(scene.buffers.frame.data());
        benchmark::ClobberMemory();
    }
    int visible = 0;
    for (int i = 0; i < scene.model.visible->size; ++i) visible += scene.model.visible->data[i] != 0 ? 1 : 0;
    state.counters["triangles"] = static_cast<double>(scene.model.textureIndex->size);
    state.counters["facing"] = visible;
    state.counters["covered"] = scene.coveredPixels();
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawSphereFrame)
    ->ArgNames({"light", "precision", "proportional"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({1, 1, 0})
    ->Args({2, 1, 0})
    ->Args({1, 0, 1})
    ->Args({2, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
