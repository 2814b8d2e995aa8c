// The text model cache writer: the geometry file and the full file, byte by
// byte, and read back by the model's own cache reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "assets/SGIObject.h"
#include "support/TempDirTest.h"

using importtest::first;
using importtest::floatList;
using importtest::floatsOf;
using importtest::ImportModel;
using importtest::intList;
using importtest::intsOf;

namespace {

// Builds the path of a golden file under DEMOPLAYER_FIXTURES/importer; the written cache files are
// compared with these byte for byte.
std::string fixture(const std::string& name) {
    return std::string(DEMOPLAYER_FIXTURES) + "/importer/" + name;
}

// Returns a new layer list whose only entry is list, under the name COLR, so first() of a layer
// field set this way yields list itself.
template <typename T>
ObjectLinkedList<T>* layerOf(T* list) {
    ObjectLinkedList<T>* layers = new ObjectLinkedList<T>();
    layers->addLast(list, String("COLR"));
    return layers;
}

class CacheWriter : public TempDirTest {
protected:
    // The cache files of model path object/m.lwo are looked for in object/vertex and
    // object/vertexe, so those folders are made before each test.
    void SetUp() override {
        TempDirTest::SetUp();
        mkdir(path("object").c_str(), 0700);
        mkdir(path("object/vertex").c_str(), 0700);
        mkdir(path("object/vertexe").c_str(), 0700);
        modelPath = path("object/m.lwo");
    }

    // Points (0,0,0), (1,0,0), (0,1.5,-2) and the triangles with their
    // surfaces; the paths of model path object/m.lwo.
    void setGeometry(ImportModel& m, const std::vector<std::vector<int> >& triangles, const std::vector<int>& surfaces) {
        LwoLoader& model = m.model;
        // Scanning the model path first sets up the model's paths, and init follows; the geometry
        // lists are then replaced with the test's own.
        model.scanLwoFile(String(modelPath.c_str()), 0);
        model.init();
        model.vertexX = floatList({0.0f, 1.0f, 0.0f});
        model.vertexY = floatList({0.0f, 0.0f, 1.5f});
        model.vertexZ = floatList({0.0f, 0.0f, -2.0f});
        std::vector<int> a, b, c;
        // Splits each triangle into three parallel corner lists, so triangle t is (corner1[t],
        // corner2[t], corner3[t]); {{0,1,2},{2,1,0}} gives corner1 {0,2}.
        for (const std::vector<int>& t : triangles) {
            a.push_back(t[0]);
            b.push_back(t[1]);
            c.push_back(t[2]);
        }
        model.corner1 = intList(a);
        model.corner2 = intList(b);
        model.corner3 = intList(c);
        // One surface per triangle, in the same order as the corner lists.
        model.textureIndex = intList(surfaces);
    }

    SGI* texture(ImportModel& m, const char* texturePath) {
        // Registers an SGI for the path in m.textures under that same path as its name; the image
        // file need not exist for the writer to name it.
        return m.textures.addLast(new SGI(String(texturePath), &m.screen, 0), String(texturePath));
    }

    // The first texture layer: slot k holds texture k (none for null), and
    // surface s uses image images[s]; the surfaces' colours.
    void setTextures(ImportModel& m, const std::vector<SGI*>& slots, const std::vector<int>& images,
                     const std::vector<int>& colours) {
        LwoLoader& model = m.model;
        // One slot per entry of slots; null entries leave their slot unset, so a surface whose
        // image names that slot has no texture.
        ObjectArrayList<SGIObject>* layer = new ObjectArrayList<SGIObject>(static_cast<int>(slots.size()));
        for (size_t k = 0; k < slots.size(); ++k)
            if (slots[k] != nullptr) layer->setObject(new SGIObject(slots[k]), static_cast<int>(k));
        // Each of the three lists becomes the single layer of its field, read by the writer
        // through first().
        model.surfaceTextureLayers = layerOf(layer);
        model.surfaceImages = layerOf(intList(images));
        model.polygonColour = layerOf(intList(colours));
    }

    std::string vertexFile() const { return path("object/vertex/m.vertex"); }
    std::string vertexeFile() const { return path("object/vertexe/m.vertexe"); }

    std::string modelPath;
};

// A model loaded from the cache files of path, with its own texture lists.
struct LoadedModel {
    // The texture lists are declared before model, so they are constructed before the loader
    // receives their addresses; scanning then reads the cache files of path.
    explicit LoadedModel(const std::string& path) : model(&firstTextures, &secondTextures, nullptr) {
        model.scanLwoFile(String(path.c_str()), 0);
    }
    ObjectLinkedList<SGI> firstTextures;
    ObjectLinkedList<SGI> secondTextures;
    LwoLoader model;
};

}  // namespace

TEST_F(CacheWriter, GeometryFileIsTheGoldenAndLoadsBack) {
    ImportModel m(true);
    setGeometry(m, {{0, 1, 2}}, {0});
    // Mode 1 writes the geometry file object/vertex/m.vertex.
    m.model.saveVertexList(1);
    ASSERT_EQ(contents(vertexFile()), contents(fixture("one_triangle.vertex")));

    LoadedModel loaded(modelPath);
    // State 1 is the model loaded from the geometry file; a full file loads as 2.
    ASSERT_EQ(loaded.model.modelLoadState, 1);
    EXPECT_EQ(intsOf(loaded.model.corner3), (std::vector<int>{2}));
    EXPECT_EQ(floatsOf(loaded.model.vertexY), (std::vector<float>{0.0f, 0.0f, 1.5f}));
    EXPECT_EQ(floatsOf(loaded.model.vertexZ), (std::vector<float>{0.0f, 0.0f, -2.0f}));
}

TEST_F(CacheWriter, FullFileIsTheGoldenAndLoadsBackDrawable) {
    ImportModel m(true);
    // The last triangle names a point the model does not have.
    setGeometry(m, {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {0, 1, 7}}, {0, 1, 2, 0});
    SGI* wood = texture(m, "data/texturer/wood.rgb");
    SGI* stone = texture(m, "data/texturer/stone.rgb");
    // Surface 0 uses wood and surface 2 uses stone. Surface 1 has image -1, and of the colours
    // only surface 1's is set.
    setTextures(m, {wood, nullptr, stone}, {0, -1, 2}, {-1, static_cast<int>(0xFF800000u), -1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LwoLoader& model = m.model;
    model.u1Layers = layerOf(floatList({0.1f, nan, 1.0f, 0.0f}));
    model.v1Layers = layerOf(floatList({0.2f, 0.0f, -1.0f, 0.0f}));
    model.u2Layers = layerOf(floatList({0.3f, 0.0f, 0.25f, 0.0f}));
    model.v2Layers = layerOf(floatList({0.4f, 0.0f, 0.75f, 0.0f}));
    model.u3Layers = layerOf(floatList({0.5f, 0.0f, 0.0f, 0.0f}));
    model.v3Layers = layerOf(floatList({0.6f, std::numeric_limits<float>::infinity(), 1.0f, 0.0f}));
    first(model.vmapFloats3)->addLast(floatList({0.5f, 1.0f}), String("bones"));
    first(model.vmapInts2)->addLast(intList({1, 2}), String("bones"));

    // Three, not four: the triangle naming point 7 is left out of the cache.
    EXPECT_EQ(model.cacheTriangleCount(), 3);
    model.saveVertexList(2);
    ASSERT_EQ(contents(vertexeFile()), contents(fixture("textured.vertexe")));

    LoadedModel loaded(modelPath);
    ASSERT_EQ(loaded.model.modelLoadState, 2);
    // Stone becomes texture 1 in the file, because only two textures are written, so surfaces 0, 1
    // and 2 read back as 0, -1 and 1.
    EXPECT_EQ(intsOf(loaded.model.textureIndex), (std::vector<int>{0, -1, 1}));
    // The stored colour is shifted down 8 bits: 0xFF800000 becomes 0xFF8000, which is 16744448.
    EXPECT_EQ(intsOf(first(loaded.model.polygonColour)), (std::vector<int>{-1, 16744448, -1}));
    EXPECT_EQ(floatsOf(first(loaded.model.v1Layers)), (std::vector<float>{0.2f, 0.0f, -1.0f}));
    EXPECT_EQ(floatsOf(first(loaded.model.boneWeights)), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    // Loading registers the file's two textures in the second texture list, with stone last.
    ASSERT_EQ(loaded.secondTextures.count, 2);
    EXPECT_TRUE(*loaded.secondTextures.tail->name == "data/texturer/stone.rgb");
}

TEST_F(CacheWriter, AFullFileHasEverySectionWhateverTheModelLacks) {
    ImportModel m(false);
    setGeometry(m, {{0, 1, 2}, {0, 2, 1}}, {0, 5});
    // Only the colour of surface 0; no layers, images or coordinates.
    m.model.polygonColour = layerOf(intList({static_cast<int>(0x12345600u)}));
    m.model.saveVertexList(2);
    std::string text = contents(vertexeFile());
    EXPECT_NE(text.find("TextureSize 0\nPolygon1\nU1: 0.000000 V1: 0.000000 U2: 0.000000 V2: 0.000000 "
                        "U3: 0.000000 V3: 0.000000 Colour: 1193046 Texture: -1\n"),
              std::string::npos);
    // A surface without a colour is white.
    EXPECT_NE(text.find("Colour: 16777215 Texture: -1\n"), std::string::npos);
    // With no vertex maps the bone section is left out entirely.
    EXPECT_EQ(text.find("BoneSize"), std::string::npos);
    LoadedModel loaded(modelPath);
    EXPECT_EQ(loaded.model.modelLoadState, 2);
}

TEST_F(CacheWriter, TexturePathsAreWordsTheReaderGetsBack) {
    ImportModel m(false);
    setGeometry(m, {{0, 1, 2}, {0, 2, 1}}, {0, 1});
    SGI* blank = texture(m, "data/texturer/old wood.rgb");
    SGI* quote = texture(m, "data/texturer/a\"b.rgb");
    // Surface 1's colour 0x00FF0000 is written as 0xFF00, that is 65280.
    setTextures(m, {blank, quote}, {0, 1}, {-1, static_cast<int>(0x00FF0000u)});
    m.model.saveVertexList(2);
    std::string text = contents(vertexeFile());
    // Only the path with a space is written, quoted; the path with a quote is dropped, so
    // TextureSize is 1.
    EXPECT_NE(text.find("TextureSize 1\nTextureName1 \"data/texturer/old wood.rgb\"\nPolygon1\n"), std::string::npos);
    // The path with a quote has no line: its triangle is drawn untextured.
    EXPECT_NE(text.find("Colour: 65280 Texture: -1\n"), std::string::npos);

    LoadedModel loaded(modelPath);
    ASSERT_EQ(loaded.model.modelLoadState, 2);
    EXPECT_EQ(intsOf(loaded.model.textureIndex), (std::vector<int>{0, -1}));
    EXPECT_TRUE(*loaded.secondTextures.head->name == "data/texturer/old wood.rgb");
}

TEST_F(CacheWriter, AnExistingCacheIsLoadedAndNothingIsWritten) {
    ImportModel m(true);
    setGeometry(m, {{0, 1, 2}}, {0});
    ImportModel other(true);
    setGeometry(other, {{0, 1, 2}}, {0});
    // Puts the golden full file in place before saving, so saving finds and loads it.
    TempDirTest::put(vertexeFile(), contents(fixture("textured.vertexe")));
    m.model.saveVertexList(2);
    EXPECT_EQ(contents(vertexeFile()), contents(fixture("textured.vertexe")));
    // The model is now the one of the cache file.
    EXPECT_EQ(m.model.modelLoadState, 2);
    // Three triangles, the count of the golden file rather than the one set on m.
    EXPECT_EQ(m.model.corner1->size, 3);

    // Another mode writes nothing either, yet looks for the cache first.
    unlink(vertexeFile().c_str());
    // Modes 0 and 3 look for a cache, find none and write neither file; modelLoadState stays 0.
    for (int mode : {0, 3}) other.model.saveVertexList(mode);
    EXPECT_FALSE(std::ifstream(vertexFile()).good());
    EXPECT_FALSE(std::ifstream(vertexeFile()).good());
    EXPECT_EQ(other.model.modelLoadState, 0);
}

TEST_F(CacheWriter, AWrittenFileTakesItsPlaceWholeOrNotAtAll) {
    ImportModel m(true);
    setGeometry(m, {{0, 1, 2}}, {0});
    // A stale, shorter file in the way is replaced by a whole new file; writeVertexList returns 1
    // on success.
    TempDirTest::put(vertexeFile(), "VertexList\nNumberOfPolygons: 5\n");
    ASSERT_EQ(m.model.writeVertexList(2), 1);
    // 31 is the length of the expected header: "VertexList\n" (11) plus "NumberOfPolygons: 1\n"
    // (20).
    EXPECT_EQ(contents(vertexeFile()).compare(0, 31, "VertexList\nNumberOfPolygons: 1\n"), 0);
    // No .part file remains once the file has taken its place.
    EXPECT_FALSE(std::ifstream(vertexeFile() + ".part").good());

    // A folder in the file's place stays, and no part of the file is left.
    unlink(vertexeFile().c_str());
    // A folder where the file should go makes the write fail.
    mkdir(vertexeFile().c_str(), 0700);
    EXPECT_NE(m.model.writeVertexList(2), 1);
    struct stat info;
    EXPECT_EQ(stat(vertexeFile().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_FALSE(std::ifstream(vertexeFile() + ".part").good());
}

TEST_F(CacheWriter, AGeometryFileStopsALaterFullFile) {
    // One model can not write both files: the geometry file is read first.
    ImportModel m(true);
    setGeometry(m, {{0, 1, 2}}, {0});
    m.model.saveVertexList(1);
    // The second save finds the geometry file from the first save and loads it, so the full file
    // is never written.
    m.model.saveVertexList(2);
    EXPECT_TRUE(std::ifstream(vertexFile()).good());
    EXPECT_FALSE(std::ifstream(vertexeFile()).good());
    EXPECT_EQ(m.model.modelLoadState, 1);
}
