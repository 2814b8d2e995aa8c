// Whole textured objects, made by the test writer, converted into model
// caches: the texture paths and the coordinates of every corner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "importer/LwoConvert.h"
#include "support/TempDirTest.h"

using importtest::first;
using importtest::floatsOf;
using importtest::intsOf;
using lwotest::Bytes;
using lwotest::Lwo;

namespace {

// A cube of two surfaces: Wood (quads 0 to 2) planar along Y with the image
// wood, Paint (quads 3 to 5) with the UV map "uvs" and the image paint, a
// per-polygon UV entry for point 2 of quad 3, and a colour map. Wood also
// has a procedural block, which is skipped.
Bytes texturedCube() {
    Lwo uvs;
    uvs.id("TXUV").u2(2).name("uvs");
    for (int i = 0; i < 8; ++i) uvs.u2(static_cast<unsigned>(i)).f4(i / 8.0f).f4(i / 16.0f);
    Lwo polygonUv;
    polygonUv.id("TXUV").u2(2).name("uvs").u2(2).u2(3).f4(0.9f).f4(0.1f);
    Lwo colours;
    colours.id("RGB ").u2(3).name("vc_Paint").u2(0).floats(1, 0, 0);

    Lwo woodHeader = lwotest::colourBlockHeader();
    Lwo woodBlock = lwotest::placedImageBlock(0, 1, 1, 2);
    Lwo procedural;
    procedural.sub("PROC", woodHeader).sub("PROJ", Lwo().u2(3)).sub("AXIS", Lwo().u2(0));
    Lwo wood;
    wood.name("Wood").name("").sub("COLR", lwotest::lwo2Colour(0.5f, 0.25f, 0)).sub("BLOK", woodBlock);
    wood.sub("BLOK", procedural);

    Lwo paintBlock;
    paintBlock.sub("IMAP", woodHeader).sub("PROJ", Lwo().u2(5)).sub("AXIS", Lwo().u2(2));
    paintBlock.sub("IMAG", Lwo().u2(2)).sub("VMAP", Lwo().name("uvs"));
    Lwo paint;
    paint.name("Paint").name("").sub("COLR", lwotest::lwo2Colour(1, 1, 1));
    paint.sub("VCOL", Lwo().f4(1).u2(0).id("RGB ").name("vc_Paint")).sub("BLOK", paintBlock);

    Lwo chunks;
    chunks.chunk("TAGS", lwotest::names({"Wood", "Paint"}));
    chunks.chunk("LAYR", Lwo().u2(0).u2(0).floats(0, 0, 0));
    chunks.chunk("PNTS", lwotest::points(lwotest::cubePoints()));
    chunks.chunk("VMAP", uvs).chunk("VMAP", colours);
    chunks.chunk("POLS", lwotest::lwo2Polygons("FACE", lwotest::cubeQuads()));
    chunks.chunk("PTAG", lwotest::polygonTags("SURF", {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}));
    chunks.chunk("VMAD", polygonUv);
    chunks.chunk("CLIP", Lwo().u4(1).sub("STIL", Lwo().name("Images/wood.tga")));
    chunks.chunk("CLIP", Lwo().u4(2).sub("STIL", Lwo().name("Images/paint.png")));
    chunks.chunk("SURF", wood).chunk("SURF", paint);
    return lwotest::form("LWO2", chunks);
}

// A quad with a planar colour texture along Z and a bump texture.
Bytes texturedQuad() {
    Lwo surface;
    surface.name("Default").sub("COLR", Lwo().u1(200).u1(100).u1(50).u1(0));
    surface.sub("CTEX", Lwo().name("Planar Image Map")).sub("TFLG", Lwo().u2(4));
    surface.sub("TSIZ", Lwo().floats(1, 1, 1)).sub("TCTR", Lwo().floats(0.5f, 0.5f, 0));
    surface.sub("TIMG", Lwo().name("C:\\Images\\wood.iff"));
    surface.sub("BTEX", Lwo().name("Planar Image Map")).sub("TIMG", Lwo().name("C:\\Images\\bumps.iff"));
    surface.sub("TFLG", Lwo().u2(1));
    Lwo chunks;
    chunks.chunk("SRFS", lwotest::names({"Default"}));
    chunks.chunk("PNTS", lwotest::points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    chunks.chunk("POLS", lwotest::lwobPolygons({{{0, 1, 2, 3}, 1}}));
    chunks.chunk("SURF", surface);
    return lwotest::form("LWOB", chunks);
}

class TexturedObjects : public TempDirTest {
protected:
    // Converts bytes as object name; the model loaded from the cache.
    void convert(const Bytes& bytes, const std::string& name) {
        std::string object = path(name + ".lwo");
        put(object, std::string(bytes.begin(), bytes.end()));
        modelPath = path("data/object/" + name + ".lwo");
        ASSERT_EQ(LwoConvert::convert(String(object.c_str()), String(modelPath.c_str())), LwoConvert::converted);
        cache = contents(path("data/object/vertexe/" + name + ".vertexe"));
        loaded = new LwoLoader(&firstTextures, &secondTextures, nullptr);
        loaded->scanLwoFile(String(modelPath.c_str()), 0);
        ASSERT_EQ(loaded->modelLoadState, 2);
    }
    void TearDown() override {
        delete loaded;
        TempDirTest::TearDown();
    }
    std::vector<float> layer(ObjectLinkedList<FloatArrayList>* lists) { return floatsOf(first(lists)); }

    std::string modelPath;
    std::string cache;
    ObjectLinkedList<SGI> firstTextures;
    ObjectLinkedList<SGI> secondTextures;
    LwoLoader* loaded = nullptr;
};

}  // namespace

TEST_F(TexturedObjects, Lwo2CubeOfTwoTexturedSurfaces) {
    // The per-polygon UV maps note their work elsewhere: nothing is left in
    // the working directory.
    char* here = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    convert(texturedCube(), "cube");
    EXPECT_FALSE(std::ifstream(path("Vmadishere.doc")).good());
    EXPECT_FALSE(std::ifstream(path("map.doc")).good());
    EXPECT_EQ(chdir(here), 0);
    free(here);
    EXPECT_NE(cache.find("TextureSize 2\nTextureName1 data/texturer/wood.rgb\n"
                         "TextureName2 data/texturer/paint.rgb\nPolygon1\n"),
              std::string::npos);
    LwoLoader& model = *loaded;
    ASSERT_EQ(model.corner1->size, 12);
    EXPECT_EQ(intsOf(model.textureIndex), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(intsOf(first(model.polygonColour)), std::vector<int>(12, -1));

    // Wood, planar along Y of size 2: u = x / 2 + 0.5, v = -z / 2 + 0.5.
    // Triangle 0 is (0, 3, 2) of quad (0, 3, 2, 1): points (-1, -1, -1),
    // (-1, 1, -1), (1, 1, -1).
    const std::vector<float> u1 = layer(model.u1Layers), v1 = layer(model.v1Layers);
    const std::vector<float> u3 = layer(model.u3Layers), v3 = layer(model.v3Layers);
    EXPECT_EQ(u1[0], 0.0f);
    EXPECT_EQ(v1[0], 1.0f);
    EXPECT_EQ(u3[0], 1.0f);
    EXPECT_EQ(v3[0], 1.0f);
    // Paint, by the UV map upside down: quad 4 is (1, 2, 6, 5), giving
    // triangles 8 (1, 2, 6) and 9 (1, 6, 5).
    EXPECT_FLOAT_EQ(u1[8], 1 / 8.0f);
    EXPECT_FLOAT_EQ(v1[8], 1.0f - 1 / 16.0f);
    EXPECT_FLOAT_EQ(u3[9], 5 / 8.0f);
    EXPECT_FLOAT_EQ(v3[9], 1.0f - 5 / 16.0f);
    // Quad 3 is (2, 3, 7, 6): its point 2 takes the per-polygon entry in
    // both its triangles, 6 (2, 3, 7) and 7 (2, 7, 6).
    EXPECT_FLOAT_EQ(u1[6], 0.9f);
    EXPECT_FLOAT_EQ(v1[6], 0.9f);
    EXPECT_FLOAT_EQ(u1[7], 0.9f);
    EXPECT_FLOAT_EQ(layer(model.u2Layers)[6], 3 / 8.0f);
}

TEST_F(TexturedObjects, LwobQuadWithAPlanarTexture) {
    convert(texturedQuad(), "quad");
    EXPECT_NE(cache.find("TextureSize 2\nTextureName1 data/texturer/wood.rgb\nTextureName2 data/texturer/bumps.rgb\n"),
              std::string::npos);
    // Planar along Z of size 1 around (0.5, 0.5): u = x, v = 1 - y.
    EXPECT_NE(cache.find("Polygon1\nU1: 0.000000 V1: 1.000000 U2: 1.000000 V2: 1.000000 U3: 1.000000 V3: 0.000000 "
                         "Colour: -1 Texture: 0\n"
                         "Polygon2\nU1: 0.000000 V1: 1.000000 U2: 1.000000 V2: 0.000000 U3: 0.000000 V3: 0.000000 "
                         "Colour: -1 Texture: 0\n"),
              std::string::npos);
    EXPECT_EQ(intsOf(loaded->textureIndex), (std::vector<int>{0, 0}));
}

TEST_F(TexturedObjects, AGridOfFiftyThousandTrianglesByItsUvMap) {
    const int cells = 160;
    convert(lwotest::uvGrid(cells), "grid");
    LwoLoader& model = *loaded;
    ASSERT_EQ(model.corner1->size, 2 * cells * cells);
    // The last triangle: (c, c + side + 1, c + side) of the last quad.
    const int last = 2 * cells * cells - 1;
    EXPECT_FLOAT_EQ(layer(model.u2Layers)[last], 1.0f);
    EXPECT_FLOAT_EQ(layer(model.v2Layers)[last], 0.0f);
    EXPECT_FLOAT_EQ(layer(model.u3Layers)[last], (cells - 1) / static_cast<float>(cells));
    EXPECT_EQ(model.textureIndex->getInt(last), 0);
}
