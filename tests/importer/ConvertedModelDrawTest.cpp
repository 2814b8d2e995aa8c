// Every real LightWave object of the fixtures, converted into a model cache,
// loaded back and drawn by an item into a 64x64 frame at every light option
// and precision: nothing is written outside the buffers, and the opaque
// draw shows every model without textures. The fixtures carry no images, so
// the textured polygons of the others are left out, as for any texture
// without pixels.
#include <gtest/gtest.h>
#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "importer/LwoConvert.h"
#include "items/DrawScene.h"
#include "support/TempDirTest.h"

namespace {

std::string lightwave(const std::string& name) {
    return std::string(DEMOPLAYER_FIXTURES) + "/lightwave/" + name;
}

std::vector<std::string> realObjects() {
    std::vector<std::string> names;
    DIR* folder = opendir(lightwave("").c_str());
    if (folder == nullptr) return names;
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lwo") == 0) names.push_back(name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

// The largest distance of a vertex from the model's origin.
float radiusOf(LwoLoader& model) {
    float largest = 0.0f;
    for (int i = 0; i < model.vertexX->size; ++i) {
        const float x = model.vertexX->data[i], y = model.vertexY->data[i], z = model.vertexZ->data[i];
        largest = std::max(largest, std::sqrt(x * x + y * y + z * z));
    }
    return largest;
}

int pixelsDrawn(MapperBuffers& buffers) {
    int drawn = 0;
    for (int i = 0; i < buffers.width * buffers.height; ++i) drawn += buffers.depth()[i] != MapperBuffers::kClear ? 1 : 0;
    return drawn;
}

class ConvertedModels : public TempDirTest {};

TEST_F(ConvertedModels, EveryRealObjectDrawsIntoASmallFrame) {
    const std::vector<std::string> names = realObjects();
    ASSERT_FALSE(names.empty());
    int untextured = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string cache = path("object/" + name);
        ASSERT_EQ(LwoConvert::convert(String(lightwave(name).c_str()), String(cache.c_str())), LwoConvert::converted);
        ObjectLinkedList<SGI> textures;
        ObjectLinkedList<SGI> secondTextures;
        LwoLoader model(&textures, &secondTextures, nullptr);
        model.scanLwoFile(String(cache.c_str()), 0);
        ASSERT_EQ(model.modelLoadState, 2);

        MapperBuffers buffers(64, 64);
        std::unique_ptr<EngineObject3d> light(drawtest::newItem(itemtest::kLight));
        light->setDiffuseColour(1.0f, 1.0f, 1.0f);
        light->setAmbientColour(0.2f, 0.2f, 0.2f);
        ObjectLinkedList<LightObject> lights;
        lights.addLast(new LightObject(light.get()));
        std::unique_ptr<EngineObject3d> camera(drawtest::newItem(itemtest::kCamera));
        std::unique_ptr<EngineObject3d> item(drawtest::newItem(itemtest::kObject));
        item->lwoLoad(&model);
        // Scaled to a radius of 5, turned so that flat models face the
        // camera at a slant, 16 units in front of it.
        const float scale = 5.0f / std::max(radiusOf(model), 0.001f);
        const itemtest::Pose pose = itemtest::scaled(itemtest::turned(itemtest::at(0, 0, 16), 30, 20, 10), scale);
        itemtest::giveMotion(item.get(), itemtest::standingMotion(pose));

        int shownOpaque = 0;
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
                    if (transparent == 0) shownOpaque += pixelsDrawn(buffers);
                }
            }
        }
        if (textures.count == 0 && secondTextures.count == 0) {
            ++untextured;
            EXPECT_GT(shownOpaque, 0);
        }
    }
    // The fixtures hold untextured models, so the pixel check is made.
    EXPECT_GT(untextured, 0);
}

}  // namespace
