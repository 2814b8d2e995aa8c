// The text model cache files: the geometry file (".vertex") and the full
// drawable file (".vertexe").
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ModelCacheFolder.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "foundation/Parse.h"
#include "render/LightHandler.h"

using modelcache::ModelFolder;
using modelcache::ModelUnderTest;
using modelcache::colourOf;
using modelcache::fixture;
using modelcache::readText;

namespace {

// Expected floats for words such as "0.999000" come from Parse::stringToFloat rather than from a
// C++ literal, so the test compares against whatever float that parser yields for the same text.
float parsed(const char* word) {
    Parse parse;
    return parse.stringToFloat(word);
}

// Gives null for a null list, otherwise the list's first object; callers assert the list is
// non-null first wherever they go on to use the result.
FloatArrayList* firstOf(ObjectLinkedList<FloatArrayList>* layers) {
    return layers != nullptr ? layers->getObject(0) : nullptr;
}

// Loads text as the full file (or the geometry file) of object "m".
void loadText(ModelFolder& folder, ModelUnderTest& model, const std::string& text, bool geometry = false) {
    // Only one of the two files is written into the fresh folder, and the model is scanned through
    // the same object path whichever one it was.
    sgitest::writeText(geometry ? folder.vertex("m") : folder.vertexe("m"), text);
    model->scanLwoFile(String(folder.objectPath("m").c_str()));
}

// Replaces only the first occurrence; when `from` is absent the text comes back unchanged, so a
// misspelled pattern quietly leaves the base file as it was.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string red() { return readText(fixture("red_triangle.vertexe")); }

// The expected modelLoadState values follow the MalformedFiles table: 0 keeps nothing of the file,
// 1 is a geometry-only load, 2 a full drawable load.
TEST(TextModelCache, SmallestDrawableFileLoads) {
    ModelFolder folder;
    ModelUnderTest model;
    loadText(folder, model, red());

    ASSERT_EQ(2, model->modelLoadState);
    ASSERT_EQ(1, model->corner1->size);
    EXPECT_EQ(0, model->corner1->getInt(0));
    EXPECT_EQ(1, model->corner2->getInt(0));
    EXPECT_EQ(2, model->corner3->getInt(0));
    ASSERT_EQ(3, model->vertexX->size);
    const float x[] = {-1, 0, 1}, y[] = {-1, 1, -1};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(x[j], model->vertexX->getFloat(j));
        EXPECT_EQ(y[j], model->vertexY->getFloat(j));
        EXPECT_EQ(0.0f, model->vertexZ->getFloat(j));
    }
    EXPECT_EQ(-1, model->textureIndex->getInt(0));
    // 16711680 is 0xFF0000 written in decimal; ColourWordsOtherThanDecimalReadAsZero replaces
    // exactly this word.
    EXPECT_EQ(16711680, colourOf(*model, 0));
    EXPECT_EQ(0, model.secondTextures->count);

    // Everything a draw reads: one layer of each coordinate list, one vertex
    // normal group, the light lists, the culling object over the lists.
    for (ObjectLinkedList<FloatArrayList>* layer :
         {model->u1Layers, model->v1Layers, model->u2Layers, model->v2Layers, model->u3Layers, model->v3Layers}) {
        // Each coordinate list is expected to hold one layer with one entry, and the file has one
        // polygon.
        ASSERT_NE(nullptr, layer);
        EXPECT_EQ(1, layer->count);
        EXPECT_EQ(1, firstOf(layer)->size);
    }
    // Pointer equality: firstU1 and firstV3 must be the first layers themselves, not copies of
    // them.
    EXPECT_EQ(firstOf(model->u1Layers), model->firstU1);
    EXPECT_EQ(firstOf(model->v3Layers), model->firstV3);
    EXPECT_EQ(1, model->surfaceCount);
    for (ObjectLinkedList<FloatArrayList>* group :
         {model->vertexNormalX, model->vertexNormalY, model->vertexNormalZ, model->lightRed, model->lightGreen,
          model->lightBlue}) {
        ASSERT_NE(nullptr, group);
        EXPECT_EQ(1, group->count);
        // Three entries, one for each vertex of the triangle, matching the three vertices asserted
        // above.
        EXPECT_EQ(3, firstOf(group)->size);
    }
    EXPECT_EQ(3, model->vertexNormalCount->getObject(0)->size);
    EXPECT_EQ(3, model->lightGroupInts->getObject(0)->size);
    EXPECT_EQ(3, model->intensity->size);
    EXPECT_NE(nullptr, model->backFaceCull);
    ASSERT_NE(nullptr, model->lightHandler);
    // The handler must point at the model's own intensity and red-light buffers, which is why the
    // data pointers are compared and not the values.
    EXPECT_EQ(model->intensity->data, model->lightHandler->intensity);
    EXPECT_EQ(firstOf(model->lightRed)->data, model->lightHandler->lightRed);
    EXPECT_EQ(nullptr, model->collisionX);
    EXPECT_EQ(nullptr, model->boneWeights);
    // Normal (b - a) x (c - b) of the clockwise triangle faces -z.
    EXPECT_EQ(-1.0f, model->polygonNormalZ->getFloat(0));
    // Vertex 1 belongs only to this polygon, so its vertex normal takes the same −1.
    EXPECT_EQ(-1.0f, firstOf(model->vertexNormalZ)->getFloat(1));
}

TEST(TextModelCache, TexturedFileNamesItsTexture) {
    ModelFolder folder;
    ModelUnderTest model;
    // The earlier entry takes slot 0, so the file's texture must be appended at index 1 and the
    // earlier entry must survive the load, giving a count of 2.
    model.secondTextures->addLast(new SGI(), String("earlier"));
    loadText(folder, model, readText(fixture("textured_triangle.vertexe")));

    ASSERT_EQ(2, model->modelLoadState);
    ASSERT_EQ(2, model.secondTextures->count);
    EXPECT_NE(nullptr, model.secondTextures->getObject(String("data/texturer/check.rgb")));
    EXPECT_EQ(1, model->textureIndex->getInt(0));
    // A textured polygon is expected to carry colour −1 instead of a colour value.
    EXPECT_EQ(-1, colourOf(*model, 0));
    EXPECT_EQ(0.0f, model->firstU1->getFloat(0));
    EXPECT_EQ(parsed("0.999000"), model->firstV1->getFloat(0));
    EXPECT_EQ(0.5f, model->firstU2->getFloat(0));
    EXPECT_EQ(0.0f, model->firstV2->getFloat(0));
    EXPECT_EQ(parsed("0.999000"), model->firstU3->getFloat(0));
    EXPECT_EQ(parsed("0.999000"), model->firstV3->getFloat(0));
}

TEST(TextModelCache, GeometryFileGivesCollisionGeometryOnly) {
    ModelFolder folder;
    ModelUnderTest model;
    // The full sections after the vertices are not read.
    loadText(folder, model, red(), true);

    // State 1: the vertices, corners, collision lists and polygon normals are built, but no
    // drawable list is.
    ASSERT_EQ(1, model->modelLoadState);
    EXPECT_EQ(3, model->vertexX->size);
    EXPECT_EQ(2, model->corner3->getInt(0));
    EXPECT_EQ(3, model->collisionX->size);
    EXPECT_EQ(1, model->collisionNormalX->size);
    EXPECT_EQ(1, model->collisionDistance->size);
    EXPECT_EQ(-1.0f, model->polygonNormalZ->getFloat(0));
    EXPECT_EQ(nullptr, model->textureIndex);
    EXPECT_EQ(nullptr, model->polygonColour);
    EXPECT_EQ(nullptr, model->backFaceCull);
    // A geometry-only load must not leave a binary file behind.
    EXPECT_FALSE(folder.exists(folder.vertbin("m")));
}

TEST(TextModelCache, PathsMayBeQuoted) {
    ModelFolder folder;
    ModelUnderTest model;
    // The quotes let the path hold a space, and they must not become part of the texture's name.
    std::string text = replaced(readText(fixture("textured_triangle.vertexe")), "data/texturer/check.rgb",
                                "\"data/my textures/check.rgb\"");
    loadText(folder, model, text);
    ASSERT_EQ(2, model->modelLoadState);
    EXPECT_NE(nullptr, model.secondTextures->getObject(String("data/my textures/check.rgb")));
    // No texture was added before the load, so the name lands at index 0, unlike the 1 of
    // TexturedFileNamesItsTexture.
    EXPECT_EQ(0, model->textureIndex->getInt(0));
}

// Ten vertices, all used, no degenerate triangle.
std::string tenVertexModel(const std::string& bones) {
    // Labels count from 1 while Point values index vertices from 0; triangle {9, 0, 1} reuses
    // vertices so that all ten are referenced.
    std::string out = "VertexList\nNumberOfPolygons: 4\nNumberOfVertices: 10\n";
    const int triangles[4][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        out += "Points" + std::to_string(i + 1) + "\nPoint1: " + std::to_string(triangles[i][0]) +
               " Point2: " + std::to_string(triangles[i][1]) + " Point3: " + std::to_string(triangles[i][2]) + "\n";
    }
    for (int j = 0; j < 10; ++j) {
        // Vertex j gets X = j, Y = j % 2 and Z = j + 1.5; for example "Vertex4" is j = 3, which
        // gives X 3, Y 1, Z 4.5.
        out += "Vertex" + std::to_string(j + 1) + "\nX: " + std::to_string(j) + ".000000 Y: " +
               std::to_string(j % 2) + ".000000 Z: " + std::to_string(1 + j) + ".500000\n";
    }
    out += "TextureSize 0\n";
    for (int i = 0; i < 4; ++i) {
        out += "Polygon" + std::to_string(i + 1) +
               "\nU1: 0.000000 V1: 0.000000 U2: 0.000000 V2: 0.000000 U3: 0.000000 V3: 0.000000 Colour: 255 "
               "Texture: -1\n";
    }
    // The bone text follows the polygon section with nothing in between.
    return out + bones;
}

TEST(TextModelCache, SparseBoneWeightsKeepEveryVertexInRange) {
    ModelFolder folder;
    ModelUnderTest model;
    // A weight map lists only the vertices it weights; entries naming no
    // vertex are dropped.
    loadText(folder, model,
             tenVertexModel("BoneSize 4\n4 : 0.500000\n9 : 1.000000\n10 : 0.250000\n-1 : 0.750000\n"));
    ASSERT_EQ(2, model->modelLoadState);
    ASSERT_NE(nullptr, model->boneWeights);
    ASSERT_EQ(1, model->boneWeights->count);
    FloatArrayList* weights = model->boneWeights->getObject(0);
    // The weight list covers all ten vertices even though only two are weighted; unweighted ones
    // read 0.
    ASSERT_EQ(10, weights->size);
    for (int j = 0; j < 10; ++j) {
        // Entry "4" lands at index 4 and "9" at index 9, so weight keys index vertices from 0 like
        // the Point values.
        float expected = j == 4 ? 0.5f : j == 9 ? 1.0f : 0.0f;
        EXPECT_EQ(expected, weights->getFloat(j)) << j;
    }
}

// `state` is the expected modelLoadState; `text` is built lazily from the fixtures captured by
// reference.
struct MalformedCase {
    const char* label;
    bool geometry;  // loaded as the ".vertex" file
    std::function<std::string()> text;
    int state;
};

TEST(TextModelCache, MalformedFiles) {
    const std::string base = red();
    const std::string geometry = readText(fixture("triangle.vertex"));
    const MalformedCase cases[] = {
        {"cut inside a polygon record", false, [&] { return base.substr(0, base.find("U2:")); }, 0},
        {"cut inside the geometry", false, [&] { return base.substr(0, base.find("Vertex2")); }, 0},
        {"full file holding only the geometry", false, [&] { return geometry; }, 0},
        {"geometry file cut", true, [&] { return geometry.substr(0, geometry.find("Vertex3")); }, 0},
        {"corner past the vertices", false, [&] { return replaced(base, "Point3: 2", "Point3: 7"); }, 0},
        {"negative corner", false, [&] { return replaced(base, "Point1: 0", "Point1: -1"); }, 0},
        {"geometry file corner past the vertices", true,
         [&] { return replaced(geometry, "Point2: 1", "Point2: 3"); }, 0},
        {"huge polygon count", false,
         [&] { return replaced(base, "NumberOfPolygons: 1", "NumberOfPolygons: 100000000"); }, 0},
        {"huge vertex count", false,
         [&] { return replaced(base, "NumberOfVertices: 3", "NumberOfVertices: 214748364"); }, 0},
        {"huge texture count", false, [&] { return replaced(base, "TextureSize 0", "TextureSize 100000000"); }, 0},
        {"huge bone count", false, [&] { return base + "BoneSize 100000000\n0 : 1.000000\n"; }, 0},
        {"bone section cut", false, [&] { return base + "BoneSize 2\n0 : 1.000000\n"; }, 0},
        {"NUL where a word begins ends the text", false,
         [&] { return replaced(base, "Polygon1", std::string("\0olygon1", 8)); }, 0},
        // The importer numbers texture names by slot and leaves empty slots
        // out; a count that promises more names than follow is not a model.
        {"texture names with a gap", false,
         [&] {
             // The count promises three names while only slots 1 and 3 follow.
             return replaced(base, "TextureSize 0\n",
                             "TextureSize 3\nTextureName1 data/texturer/a.rgb\nTextureName3 data/texturer/c.rgb\n");
         },
         0},
        {"geometry file followed by full sections", true, [&] { return base; }, 1},
        {"lower-case bone label", false, [&] { return base + "bonesize 1\n0 : 1.000000\n"; }, 2},
        {"labels spelled differently", false,
         [&] { return replaced(replaced(base, "Points1", "Points"), "Vertex1", "Vertex7"); }, 2},
        {"no line end after the last word", false, [&] { return base.substr(0, base.size() - 1); }, 2},
        {"CR LF line ends", false,
         [&] {
             // Turns every LF into CR LF, including the one at the very end.
             std::string out;
             for (char ch : base) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
             return out;
         },
         2},
        {"counts below 1", false,
         [] { return std::string("VertexList\nNumberOfPolygons: -1\nNumberOfVertices: 0\nTextureSize -3\n"); }, 2},
        {"any other text", false, [] { return std::string("hello\n"); }, 2},
    };
    // Each case gets a fresh folder and model, so nothing carries over between cases.
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.label);
        ModelFolder folder;
        ModelUnderTest model;
        loadText(folder, model, c.text(), c.geometry);
        EXPECT_EQ(c.state, model->modelLoadState);
        if (c.state == 0) {
            // Nothing of the file reaches the model, and no binary file is made.
            EXPECT_EQ(nullptr, model->vertexX);
            EXPECT_EQ(nullptr, model->corner1);
            EXPECT_EQ(nullptr, model->backFaceCull);
            EXPECT_EQ(0, model.secondTextures->count);
            EXPECT_FALSE(folder.exists(folder.vertbin("m")));
        }
        // Cases that still load as state 2 with one polygon must give the red triangle unchanged;
        // X 1 at vertex 2 comes from the x array of SmallestDrawableFileLoads.
        if (c.state == 2 && model->corner1->size == 1) {
            EXPECT_EQ(16711680, colourOf(*model, 0));
            EXPECT_EQ(-1, model->textureIndex->getInt(0));
            EXPECT_EQ(nullptr, model->boneWeights);
            EXPECT_EQ(1.0f, model->vertexX->getFloat(2));
        }
    }
}

TEST(TextModelCache, ColourWordsOtherThanDecimalReadAsZero) {
    // A hex word, a leading zero and a plus sign; each replaces the first "16711680", which in the
    // red fixture is the polygon's colour.
    for (const char* word : {"0xFF0000", "016711680", "+16711680"}) {
        SCOPED_TRACE(word);
        ModelFolder folder;
        ModelUnderTest model;
        loadText(folder, model, replaced(red(), "16711680", word));
        ASSERT_EQ(2, model->modelLoadState);
        // Each of these words must still give a full load, with colour 0 rather than 16711680.
        EXPECT_EQ(0, colourOf(*model, 0));
    }
}

}  // namespace
