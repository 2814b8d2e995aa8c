// One whole frame of a scene through the engine at 640 x 480, as the player
// runs it: buffers and mappers set up, clearing, keyframe evaluation, the
// group and camera passes, lights, and the draw of a turning textured sphere
// of 3,840 triangles (30 rings of 64 segments, radius 2, 6 units before the
// camera, so it covers about half of the picture) lit by one distant light,
// then the clock. Arguments: light option (0 unlit, 1 intensity, 2 RGB),
// precision (0 low, 1 medium).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine3d.h"
#include "scenes/Scene3d.h"
#include "tests/assets/SgiImageWriter.h"

namespace {

const int kRings = 30;
const int kSegments = 64;

const char kScene[] =
    "LWSC\n1\n\nPreviewFirstFrame 0\nPreviewLastFrame 100\n\n"
    "LoadObject Objects\\sphere.lwo\nObjectMotion (unnamed)\n  9\n  2\n"
    "  0 0 0 0 0 0 1 1 1\n  0 1 0 0 0\n  0 0 0 360 30 0 1 1 1\n  100 1 0 0 0\nEndBehavior 2\n\n"
    "AddLight\nLightName Sun\nShowLight 1 5\nLightMotion Sun\n  9\n  1\n  0 5 -10 30 30 0 1 1 1\n  0 1 0 0 0\n"
    "EndBehavior 1\nLightColor 255 255 255\nLgtIntensity 1.0\nLightType 0\n\n"
    "ShowCamera 1 2\nCameraMotion (unnamed)\n  9\n  1\n  0 0 -6 0 0 0 1 1 1\n  0 1 0 0 0\nEndBehavior 1\n";

// The sphere as a text model cache file: (kRings + 1) x (kSegments + 1)
// points, two triangles per cell, wound to face outwards as seen from the
// camera, texture coordinates spanning the texture once.
std::string sphereModel() {
    const float radius = 2.0f;
    std::ostringstream points, vertices, polygons;
    int triangles = 0;
    auto index = [](int r, int s) { return r * (kSegments + 1) + s; };
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            int a = index(r, s), b = index(r, s + 1), c = index(r + 1, s + 1), d = index(r + 1, s);
            int corners[2][3] = {{a, b, c}, {a, c, d}};
            for (auto& t : corners) {
                ++triangles;
                points << "Points" << triangles << "\nPoint1: " << t[0] << " Point2: " << t[1] << " Point3: " << t[2]
                       << "\n";
                float uvs[3][2];
                for (int k = 0; k < 3; ++k) {
                    uvs[k][0] = 0.999f * static_cast<float>(t[k] % (kSegments + 1)) / kSegments;
                    uvs[k][1] = 0.999f * static_cast<float>(t[k] / (kSegments + 1)) / kRings;
                }
                polygons << "Polygon" << triangles << "\nU1: " << uvs[0][0] << " V1: " << uvs[0][1]
                         << " U2: " << uvs[1][0] << " V2: " << uvs[1][1] << " U3: " << uvs[2][0]
                         << " V3: " << uvs[2][1] << " Colour: 8421504 Texture: 0\n";
            }
        }
    }
    int count = 0;
    for (int r = 0; r <= kRings; ++r) {
        float theta = 3.14159265f * r / kRings;  // from the top down
        for (int s = 0; s <= kSegments; ++s) {
            float phi = 2.0f * 3.14159265f * s / kSegments;
            ++count;
            vertices << "Vertex" << count << "\nX: " << radius * std::sin(theta) * std::sin(phi)
                     << " Y: " << radius * std::cos(theta) << " Z: " << -radius * std::sin(theta) * std::cos(phi)
                     << "\n";
        }
    }
    std::ostringstream out;
    out << "VertexList\nNumberOfPolygons: " << triangles << "\nNumberOfVertices: " << count << "\n"
        << points.str() << vertices.str() << "TextureSize 1\nTextureName1 data/texturer/planet.rgb\n"
        << polygons.str();
    return out.str();
}

void writeText(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A working folder with the scene, its model and a 64 x 64 checker texture.
class SceneFolder {
public:
    SceneFolder() {
        char pattern[] = "/tmp/sceneframe.XXXXXX";
        top = mkdtemp(pattern);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(top);
        writeText("data/Scene/sphere.lws", kScene);
        writeText("data/object/vertexe/sphere.vertexe", sphereModel());
        std::vector<sgitest::Rgba> texels;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                bool dark = ((x / 8) + (y / 8)) % 2 != 0;
                texels.push_back(dark ? sgitest::Rgba{40, 80, 160, 255} : sgitest::Rgba{230, 200, 90, 255});
            }
        }
        std::filesystem::create_directories("data/texturer");
        sgitest::writeSgiImage("data/texturer/planet.rgb", 64, 64, texels);
    }
    ~SceneFolder() {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(top, ignored);
    }

private:
    std::string top;
    std::filesystem::path previous;
};

void BM_SceneFrame(benchmark::State& state) {
    SceneFolder folder;
    engine3d = new Engine3d(640, 480, false);
    String name("sphere");
    engine3d->addSceneSoftware(name, name);
    engine3d->setSceneLightOptionType(name, static_cast<int>(state.range(0)));
    engine3d->setPrecisionTMap(name, name, static_cast<int>(state.range(1)));
    engine3d->setBackGroundColour(name, 0, 0, 0);
    engine3d->setClearBackBufferWithColour(name, true);
    engine3d->setViewPort(name, 0, 0, 640, 480);
    engine3d->setScene(name);
    Scene3d* scene = engine3d->getScene(name);
    for (auto _ : state) {
        engine3d->run(1.0f);
        benchmark::DoNotOptimize(scene->frameBuffer[240 * 640 + 320]);
    }
    int covered = 0;
    for (int i = 0; i < 640 * 480; ++i) covered += scene->frameBuffer[i] != 0 ? 1 : 0;
    state.counters["covered_pixels"] = covered;
    delete engine3d;
    engine3d = nullptr;
}

BENCHMARK(BM_SceneFrame)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
