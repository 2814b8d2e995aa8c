// Every model of the sample demo under data/, loaded from its cache file
// with its textures, drawn through every light option and precision,
// opaque and transparent: each shows, and nothing is written outside the
// buffers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DrawScene.h"
#include "support/TempDirTest.h"

namespace fs = std::filesystem;

namespace {

// A copy of data/ in a temporary folder that is the working directory
// during the test: models name their textures by paths below it, and
// loading writes texture caches beside them.
class SampleModels : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        std::error_code error;
        fs::copy(DEMOPLAYER_SAMPLE_DATA, path("data"), fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << error.message();
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(previous);
        TempDirTest::TearDown();
    }

    static std::vector<std::string> modelNames() {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator("data/object/vertexe"))
            names.push_back(entry.path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path previous;
};

// The largest distance of a vertex from the model's origin.
float radiusOf(LwoLoader& model) {
    float largest = 0.0f;
    for (int i = 0; i < model.vertexX->size; ++i) {
        const float x = model.vertexX->data[i], y = model.vertexY->data[i], z = model.vertexZ->data[i];
        largest = std::max(largest, std::sqrt(x * x + y * y + z * z));
    }
    return largest;
}

TEST_F(SampleModels, EveryModelDrawsAtEverySetting) {
    const std::vector<std::string> names = modelNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ObjectLinkedList<SGI> textures;
        ObjectLinkedList<SGI> secondTextures;
        LwoLoader model(&textures, &secondTextures, nullptr);
        model.scanLwoFile(String(("data/object/" + name + ".lwo").c_str()));
        ASSERT_EQ(model.modelLoadState, 2);

        MapperBuffers buffers(160, 120);
        std::unique_ptr<EngineObject3d> light(drawtest::newItem(itemtest::kLight));
        light->setDiffuseColour(1.0f, 0.8f, 0.6f);
        light->setAmbientColour(0.2f, 0.2f, 0.2f);
        ObjectLinkedList<LightObject> lights;
        lights.addLast(new LightObject(light.get()));
        std::unique_ptr<EngineObject3d> camera(drawtest::newItem(itemtest::kCamera));
        std::unique_ptr<EngineObject3d> item(drawtest::newItem(itemtest::kObject));
        item->lwoLoad(&model);
        // Scaled to a radius of 5, turned, 16 units in front of the camera.
        const float scale = 5.0f / std::max(radiusOf(model), 0.001f);
        const itemtest::Pose pose = itemtest::scaled(itemtest::turned(itemtest::at(0, 0, 16), 30, 20, 10), scale);
        itemtest::giveMotion(item.get(), itemtest::standingMotion(pose));

        for (int transparent = 0; transparent <= 1; ++transparent) {
            for (int option = 0; option <= 2; ++option) {
                for (int precision = 0; precision <= 1; ++precision) {
                    SCOPED_TRACE(testing::Message() << "transparent " << transparent << " light " << option
                                                    << " precision " << precision);
                    buffers.clear(0);
                    drawtest::attachRenderer(buffers);
                    item->transparent = static_cast<unsigned char>(transparent);
                    item->lightOptionType = option;
                    item->precisionTMap = precision;
                    item->startSplineOrLinearHandler();
                    item->mulTheMatrisTogetherForObjectAndBones();
                    item->addCamera(camera.get());
                    item->draw3dAcc(&lights, 0.0f, 0.0f, 0.0f);
                    EXPECT_TRUE(buffers.guardsIntact());
                    int drawn = 0;
                    for (int i = 0; i < 160 * 120; ++i) drawn += buffers.depth()[i] != MapperBuffers::kClear ? 1 : 0;
                    // A transparent model shows only its textured polygons.
                    if (transparent == 0) {
                        EXPECT_GT(drawn, 100);
                    }
                }
            }
        }
    }
}

}  // namespace
