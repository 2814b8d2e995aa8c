// Every real LightWave object of the fixtures, converted into a model cache,
// loaded back and drawn by an item into a 64x64 frame at every light option
// and precision: nothing is written outside the buffers, and the opaque
// draw shows every model without textures. The fixtures carry no images, so
// the textured polygons of the others are left out, as for any texture
// without pixels. One object, uvtest, is also drawn with an image made for
// it under the name it gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "assets/SgiImageWriter.h"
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
        // Of a layered object only the last layer is converted, and the
        // converter says so.
        const int whole = name == "hierarchy.lwo" ? LwoConvert::convertedInPart : LwoConvert::converted;
        ASSERT_EQ(LwoConvert::convert(String(importtest::lightwave(name).c_str()), String(cache.c_str())), whole);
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

// uvtest.lwo names its image "uvtest.png", without a folder: the converted
// model names data/texturer/uvtest.rgb. With that image present, a 64x64
// picture of 4x4 tiles of 16 colours, the unlit draw shows every tile.
TEST_F(ConvertedModels, UvtestDrawsTheTilesOfItsOwnImage) {
    char* here = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    std::vector<sgitest::Rgba> picture;
    std::set<unsigned int> tileColours;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int tile = (y / 16) * 4 + x / 16;
            const sgitest::Rgba colour = {static_cast<unsigned char>(15 + tile * 16),
                                          static_cast<unsigned char>(250 - tile * 12),
                                          static_cast<unsigned char>(40 + (tile % 4) * 60), 255};
            picture.push_back(colour);
            tileColours.insert(colour.r << 16 | colour.g << 8 | colour.b);
        }
    }
    write("data/texturer/uvtest.rgb", "");
    ASSERT_TRUE(sgitest::writeSgiImage(path("data/texturer/uvtest.rgb"), 64, 64, picture));
    ASSERT_EQ(LwoConvert::convert(String(importtest::lightwave("uvtest.lwo").c_str()), String("data/object/uvtest.lwo")),
              LwoConvert::converted);
    EXPECT_NE(contents(path("data/object/vertexe/uvtest.vertexe")).find("TextureName1 data/texturer/uvtest.rgb\n"),
              std::string::npos);

    ObjectLinkedList<SGI> textures;
    ObjectLinkedList<SGI> secondTextures;
    LwoLoader model(&textures, &secondTextures, nullptr);
    model.scanLwoFile(String("data/object/uvtest.lwo"), 0);
    ASSERT_EQ(model.modelLoadState, 2);
    MapperBuffers buffers(64, 64);
    int unlitDraws = 0;
    drawtest::drawAtEverySetting(model, buffers, [&](int transparent, int option, int) {
        if (transparent != 0 || option != 0) return;
        ++unlitDraws;
        std::set<unsigned int> shown;
        for (int i = 0; i < 64 * 64; ++i) {
            if (tileColours.count(buffers.frame()[i] & 0xFFFFFFu) != 0) shown.insert(buffers.frame()[i] & 0xFFFFFFu);
        }
        EXPECT_EQ(shown.size(), tileColours.size());  // every tile shows
    });
    EXPECT_EQ(unlitDraws, 2);  // at both precisions
    EXPECT_EQ(chdir(here), 0);
    free(here);
}

}  // namespace
