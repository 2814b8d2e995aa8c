// Every real LightWave object of the fixtures, converted into a model cache,
// loaded back and drawn by an item into a 64x64 frame at every light option
// and precision: nothing is written outside the buffers, and the opaque
// draw shows every model without textures. The fixtures carry no images, so
// the textured polygons of the others are left out, as for any texture
// without pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "importer/LwoConvert.h"
#include "items/DrawScene.h"
#include "support/TempDirTest.h"

namespace {

class ConvertedModels : public TempDirTest {};

TEST_F(ConvertedModels, EveryRealObjectDrawsIntoASmallFrame) {
    const std::vector<std::string> names = importtest::realObjects();
    ASSERT_FALSE(names.empty());
    int untextured = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string cache = path("object/" + name);
        ASSERT_EQ(LwoConvert::convert(String(importtest::lightwave(name).c_str()), String(cache.c_str())),
                  LwoConvert::converted);
        ObjectLinkedList<SGI> textures;
        ObjectLinkedList<SGI> secondTextures;
        LwoLoader model(&textures, &secondTextures, nullptr);
        model.scanLwoFile(String(cache.c_str()), 0);
        ASSERT_EQ(model.modelLoadState, 2);

        MapperBuffers buffers(64, 64);
        int shownOpaque = 0;
        drawtest::drawAtEverySetting(model, buffers, [&](int transparent, int, int) {
            EXPECT_TRUE(buffers.guardsIntact());
            if (transparent == 0) shownOpaque += drawtest::pixelsDrawn(buffers);
        });
        if (textures.count == 0 && secondTextures.count == 0) {
            ++untextured;
            EXPECT_GT(shownOpaque, 0);
        }
    }
    // The fixtures hold untextured models, so the pixel check is made.
    EXPECT_GT(untextured, 0);
}

}  // namespace
