// The binary model cache file (".vertbin"): the exact bytes written after a
// text model is read, reading it back, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "ModelCacheFolder.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"

using modelcache::Bytes;
using modelcache::ModelFolder;
using modelcache::ModelUnderTest;
using modelcache::colourOf;
using modelcache::fixture;
using modelcache::hexBytes;
using modelcache::readText;

namespace {

// The red triangle's expected file: 24 chunks of 9 bytes each, 216 bytes in all, which the first
// test checks before comparing bytes. setValue and setLength number chunks by the lines of this
// listing from 0, so chunk 14 is the texture count, 21 the colour and 23 the bone flag.
const char* const kRedTriangle = R"(
01 04 00 00 00 03 00 00 00   # int V=3
01 04 00 00 00 01 00 00 00   # int P=1
01 04 00 00 00 00 00 00 00   # corners 0 1 2
01 04 00 00 00 01 00 00 00
01 04 00 00 00 02 00 00 00
00 04 00 00 00 00 00 80 bf   # vertex -1 -1 0
00 04 00 00 00 00 00 80 bf
00 04 00 00 00 00 00 00 00
00 04 00 00 00 00 00 00 00   # vertex 0 1 0
00 04 00 00 00 00 00 80 3f
00 04 00 00 00 00 00 00 00
00 04 00 00 00 00 00 80 3f   # vertex 1 -1 0
00 04 00 00 00 00 00 80 bf
00 04 00 00 00 00 00 00 00
01 04 00 00 00 00 00 00 00   # int T=0
00 04 00 00 00 00 00 00 00   # uA vA uB vB uC vC
00 04 00 00 00 00 00 00 00
00 04 00 00 00 00 00 00 00
00 04 00 00 00 00 00 00 00
00 04 00 00 00 00 00 00 00
00 04 00 00 00 00 00 00 00
01 04 00 00 00 00 00 ff 00   # colour 16711680
01 04 00 00 00 ff ff ff ff   # texture -1
01 04 00 00 00 00 00 00 00   # bone flag 0
)";

// The same triangle with one texture path: its text chunk takes a 5-byte header plus the path and
// its NUL, so the file is 216 + 29 = 245 bytes.
const char* const kTexturedTriangle = R"(
01 04 00 00 00 03 00 00 00   # int V=3
01 04 00 00 00 01 00 00 00   # int P=1
01 04 00 00 00 00 00 00 00   # corners 0 1 2
01 04 00 00 00 01 00 00 00
01 04 00 00 00 02 00 00 00
00 04 00 00 00 00 00 80 bf   # vertex -1 -1 0
00 04 00 00 00 00 00 80 bf
00 04 00 00 00 00 00 00 00
00 04 00 00 00 00 00 00 00   # vertex 0 1 0
00 04 00 00 00 00 00 80 3f
00 04 00 00 00 00 00 00 00
00 04 00 00 00 00 00 80 3f   # vertex 1 -1 0
00 04 00 00 00 00 00 80 bf
00 04 00 00 00 00 00 00 00
01 04 00 00 00 01 00 00 00   # int T=1
02 18 00 00 00               # text "data/texturer/check.rgb" and its NUL
64 61 74 61 2f 74 65 78 74 75 72 65 72 2f 63 68 65 63 6b 2e 72 67 62 00
00 04 00 00 00 00 00 00 00   # uA 0
00 04 00 00 00 77 be 7f 3f   # vA 0.999
00 04 00 00 00 00 00 00 3f   # uB 0.5
00 04 00 00 00 00 00 00 00   # vB 0
00 04 00 00 00 77 be 7f 3f   # uC 0.999
00 04 00 00 00 77 be 7f 3f   # vC 0.999
01 04 00 00 00 ff ff ff ff   # colour -1
01 04 00 00 00 00 00 00 00   # texture 0
01 04 00 00 00 00 00 00 00   # bone flag 0
)";

// Loads the text file as object "m" and returns the binary file it wrote.
Bytes binaryWrittenFrom(ModelFolder& folder, ModelUnderTest& model, const std::string& text) {
    // Scanning the object reads the text file and, as a side effect, writes the binary file next
    // to it; that binary file is what gets returned.
    sgitest::writeText(folder.vertexe("m"), text);
    model->scanLwoFile(String(folder.objectPath("m").c_str()));
    return sgitest::readBytes(folder.vertbin("m"));
}

// Loads object "m" of a folder that holds only the binary file.
void loadBinaryAlone(ModelUnderTest& model, const Bytes& bytes) {
    // A fresh folder, so there is no text file to fall back on and only the binary file can supply
    // the model.
    ModelFolder folder;
    modelcache::writeBytes(folder.vertbin("m"), bytes);
    model->scanLwoFile(String(folder.objectPath("m").c_str()));
}

// Compares bit patterns with memcmp rather than float equality, so a binary load must reproduce
// each value exactly, including the sign of zero. Two nulls match, a null never matches a list,
// and two empty lists match without their data being read.
bool sameBits(const FloatArrayList* a, const FloatArrayList* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->size == b->size && (a->size == 0 || std::memcmp(a->data, b->data, sizeof(float) * a->size) == 0);
}

bool sameInts(const IntArrayList* a, const IntArrayList* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->size == b->size && (a->size == 0 || std::memcmp(a->data, b->data, sizeof(int) * a->size) == 0);
}

// The first object of an object list, or null for a missing list, so expectSameModel compares only
// the first entry of such lists.
template <typename T>
T* firstOf(ObjectLinkedList<T>* list) {
    return list != nullptr ? list->getObject(0) : nullptr;
}

// Besides the lists stored in the file, it compares derived ones such as normals and plane
// distances, so a binary load must rebuild them to the same bits as a text load.
void expectSameModel(LwoLoader& a, LwoLoader& b) {
    EXPECT_EQ(a.modelLoadState, b.modelLoadState);
    EXPECT_TRUE(sameInts(a.corner1, b.corner1));
    EXPECT_TRUE(sameInts(a.corner2, b.corner2));
    EXPECT_TRUE(sameInts(a.corner3, b.corner3));
    EXPECT_TRUE(sameBits(a.vertexX, b.vertexX));
    EXPECT_TRUE(sameBits(a.vertexY, b.vertexY));
    EXPECT_TRUE(sameBits(a.vertexZ, b.vertexZ));
    EXPECT_TRUE(sameInts(a.textureIndex, b.textureIndex));
    EXPECT_TRUE(sameInts(firstOf(a.polygonColour), firstOf(b.polygonColour)));
    EXPECT_TRUE(sameBits(a.firstU1, b.firstU1));
    EXPECT_TRUE(sameBits(a.firstV1, b.firstV1));
    EXPECT_TRUE(sameBits(a.firstU2, b.firstU2));
    EXPECT_TRUE(sameBits(a.firstV2, b.firstV2));
    EXPECT_TRUE(sameBits(a.firstU3, b.firstU3));
    EXPECT_TRUE(sameBits(a.firstV3, b.firstV3));
    EXPECT_TRUE(sameBits(firstOf(a.boneWeights), firstOf(b.boneWeights)));
    EXPECT_TRUE(sameBits(a.polygonNormalX, b.polygonNormalX));
    EXPECT_TRUE(sameBits(a.planeDistance, b.planeDistance));
    EXPECT_TRUE(sameBits(firstOf(a.vertexNormalY), firstOf(b.vertexNormalY)));
}

// Each listing fixes the exact bytes a text load writes; read back alone, those bytes must give
// the same model as the text load.
TEST(BinaryModelCache, WrittenBytesOfTheSmallestModels) {
    struct Case {
        const char* fixtureName;
        const char* listing;
        size_t size;
    };
    const Case cases[] = {{"red_triangle.vertexe", kRedTriangle, 216},
                          {"textured_triangle.vertexe", kTexturedTriangle, 245}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixtureName);
        ModelFolder folder;
        ModelUnderTest fromText;
        Bytes written = binaryWrittenFrom(folder, fromText, readText(fixture(c.fixtureName)));
        Bytes expected = hexBytes(c.listing);
        // Checks the listing itself, so a mistyped byte count shows up here rather than as a
        // puzzling byte mismatch.
        ASSERT_EQ(c.size, expected.size());
        EXPECT_EQ(expected, written);

        ModelUnderTest fromBinary;
        loadBinaryAlone(fromBinary, written);
        // 2 is the state every successful load in these tests reaches.
        ASSERT_EQ(2, fromBinary->modelLoadState);
        expectSameModel(*fromText, *fromBinary);
    }
}

TEST(BinaryModelCache, TexturesColoursAndBonesComeBackTheSame) {
    ModelFolder folder;
    ModelUnderTest fromText;
    Bytes written = binaryWrittenFrom(folder, fromText, readText(fixture("two_textures_bones.vertexe")));
    // The size check below adds up to 9 × 52 + 29 + 28 + 9 + 36 = 570 bytes.
    ASSERT_EQ(2, fromText->modelLoadState);
    // 9 (4 + 11P + 3V) + each path (6 + length) + bones 9 + 18N.
    EXPECT_EQ(9u * (4 + 11 * 3 + 3 * 5) + (6 + 23) + (6 + 22) + 9 + 18 * 2, written.size());
    // Texture indices 0 and 1 refer to the two paths in file order; the third polygon has -1 and
    // its own colour, 65280, which is checked next.
    const int indices[] = {0, 1, -1};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(indices[i], fromText->textureIndex->getInt(i));
    EXPECT_EQ(65280, colourOf(*fromText, 2));
    EXPECT_EQ(1.0f, firstOf(fromText->boneWeights)->getFloat(1));
    EXPECT_EQ(0.5f, firstOf(fromText->boneWeights)->getFloat(4));

    ModelUnderTest fromBinary;
    loadBinaryAlone(fromBinary, written);
    ASSERT_EQ(2, fromBinary->modelLoadState);
    expectSameModel(*fromText, *fromBinary);
    // secondTextures is reached through the wrapper rather than the loader; two entries show that
    // both paths were registered from the binary file alone.
    EXPECT_EQ(2, fromBinary.secondTextures->count);
    EXPECT_NE(nullptr, fromBinary.secondTextures->getObject(String("data/texturer/wood.rgb")));
}

TEST(BinaryModelCache, EmptyTexturePathKeepsItsPlace) {
    // An empty path still takes its text chunk, so the paths after it keep
    // their numbers.
    std::string text = readText(fixture("triangle.vertex")) +
                       "TextureSize 2\nTextureName1 \"\"\nTextureName2 data/texturer/b.rgb\nPolygon1\n"
                       "U1: 0.000000 V1: 0.000000 U2: 0.500000 V2: 0.000000 U3: 0.500000 V3: 0.500000 "
                       "Colour: -1 Texture: 1\n";
    ModelFolder folder;
    ModelUnderTest fromText;
    Bytes written = binaryWrittenFrom(folder, fromText, text);
    ASSERT_EQ(2, fromText->modelLoadState);
    // A text chunk of length 1 that holds only a NUL: the chunk for the empty path.
    Bytes nulOnly = hexBytes("02 01 00 00 00 00");
    EXPECT_NE(written.end(), std::search(written.begin(), written.end(), nulOnly.begin(), nulOnly.end()));
    // In the size, 6 is the empty path's chunk (header and NUL) and 6 + 19 the 19-character path's
    // chunk: 216 + 6 + 25 = 247 bytes.
    EXPECT_EQ(9u * (4 + 11 + 9) + 6 + (6 + 19), written.size());

    ModelUnderTest fromBinary;
    loadBinaryAlone(fromBinary, written);
    ASSERT_EQ(2, fromBinary->modelLoadState);
    ASSERT_EQ(2, fromBinary.secondTextures->count);
    // Polygon 0 names texture 1, and b.rgb is still present, which holds only if the empty path
    // kept its own slot.
    EXPECT_EQ(1, fromBinary->textureIndex->getInt(0));
    EXPECT_NE(nullptr, fromBinary.secondTextures->getObject(String("data/texturer/b.rgb")));
    expectSameModel(*fromText, *fromBinary);
}

// Writes value as four bytes, least significant first, the same byte order as the values in the
// listing.
void setWord(Bytes& bytes, size_t at, unsigned int value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// Chunk k of the red triangle's file starts at 9k: its length at 9k + 1 and
// its value at 9k + 5.
void setValue(Bytes& bytes, int chunk, unsigned int value) { setWord(bytes, 9 * chunk + 5, value); }
void setLength(Bytes& bytes, int chunk, unsigned int value) { setWord(bytes, 9 * chunk + 1, value); }

// One way of damaging the red triangle's bytes, with the label that SCOPED_TRACE reports.
struct DamageCase {
    const char* label;
    std::function<void(Bytes&)> damage;
};

// Each kind of damage must make the binary file unusable: on its own nothing loads, and next to a
// text file the text is read and replaces the damaged cache.
TEST(BinaryModelCache, DamagedFileGivesWayToTheTextFile) {
    const Bytes red = hexBytes(kRedTriangle);
    // The length cases hit chunk 2, the first corner, and chunk 23, the last chunk. The
    // missing-NUL case inserts a one-byte text chunk after the texture count and raises that count
    // to 1. The value cases give counts and corners that the vertex and polygon lists cannot
    // satisfy, plus a bone flag of 1 with no chunks after it.
    const DamageCase cases[] = {
        {"cut at 100 bytes", [](Bytes& b) { b.resize(100); }},
        {"one byte", [](Bytes& b) { b.resize(1); }},
        {"one chunk short", [](Bytes& b) { b.resize(b.size() - 9); }},
        {"cut inside the last chunk", [](Bytes& b) { b.resize(b.size() - 2); }},
        {"bytes after the last chunk", [](Bytes& b) { b.push_back(0); }},
        {"length 0xFFFFFFFF", [](Bytes& b) { setLength(b, 2, 0xFFFFFFFFu); }},
        {"length one past the end", [](Bytes& b) { setLength(b, 23, 5); }},
        {"int of three bytes", [](Bytes& b) { setLength(b, 23, 3); b.pop_back(); }},
        {"unknown chunk type", [](Bytes& b) { b[9 * 23] = 7; }},
        {"raw chunk", [](Bytes& b) { b[9 * 23] = 3; }},
        {"text without its NUL",
         [](Bytes& b) {
             Bytes text = hexBytes("02 01 00 00 00 41");
             b.insert(b.begin() + 9 * 15, text.begin(), text.end());
             setValue(b, 14, 1);
         }},
        {"huge polygon count", [](Bytes& b) { setValue(b, 1, 1000000); }},
        {"huge vertex count", [](Bytes& b) { setValue(b, 0, 0x7FFFFFFF); }},
        {"corner past the vertices", [](Bytes& b) { setValue(b, 4, 7); }},
        {"negative corner", [](Bytes& b) { setValue(b, 2, 0xFFFFFFFFu); }},
        {"texture count without paths", [](Bytes& b) { setValue(b, 14, 1); }},
        {"bone flag without a count", [](Bytes& b) { setValue(b, 23, 1); }},
    };
    // The text file holds the same triangle in green, so the loaded colour proves the text was
    // read and not the damaged cache.
    std::string green = readText(fixture("red_triangle.vertexe"));
    green.replace(green.find("16711680"), 8, "65280");
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a fresh, undamaged copy.
        Bytes damaged = red;
        c.damage(damaged);

        // Alone, it loads nothing and leaves the model as it was.
        ModelFolder aloneFolder;
        modelcache::writeBytes(aloneFolder.vertbin("m"), damaged);
        ModelUnderTest alone;
        alone->scanLwoFile(String(aloneFolder.objectPath("m").c_str()));
        EXPECT_EQ(0, alone->modelLoadState);
        EXPECT_EQ(nullptr, alone->vertexX);
        EXPECT_EQ(nullptr, alone->corner1);
        EXPECT_EQ(nullptr, alone->polygonColour);
        // readBinList, called again on the same model afterwards, also fails, returning 3.
        EXPECT_EQ(3, alone->readBinList());

        // Beside the text file, the text file is read and writes a good one.
        ModelFolder folder;
        modelcache::writeBytes(folder.vertbin("m"), damaged);
        sgitest::writeText(folder.vertexe("m"), green);
        ModelUnderTest model;
        model->scanLwoFile(String(folder.objectPath("m").c_str()));
        EXPECT_EQ(2, model->modelLoadState);
        EXPECT_EQ(65280, colourOf(*model, 0));
        // The expected cache is the red listing with only the colour chunk changed, so a complete
        // new file has replaced the damaged one.
        Bytes rewritten = red;
        setValue(rewritten, 21, 65280);
        EXPECT_EQ(rewritten, sgitest::readBytes(folder.vertbin("m")));
    }
}

// A bone flag other than 1 reads as "no bones", and a whole chunk after it does not fail the load,
// unlike the single stray byte in the damage cases.
TEST(BinaryModelCache, BoneFlagOtherThanOneMeansNoBones) {
    Bytes bytes = hexBytes(kRedTriangle);
    setValue(bytes, 23, 2);
    bytes.insert(bytes.end(), {1, 4, 0, 0, 0, 1, 0, 0, 0});  // a stray int after the flag
    ModelUnderTest model;
    loadBinaryAlone(model, bytes);
    EXPECT_EQ(2, model->modelLoadState);
    EXPECT_EQ(nullptr, model->boneWeights);
    EXPECT_EQ(16711680, colourOf(*model, 0));
}

TEST(BinaryModelCache, ReadInGeometryStateGivesCollisionGeometry) {
    ModelFolder folder;
    modelcache::writeBytes(folder.vertbin("m"), hexBytes(kRedTriangle));
    ModelUnderTest model;
    model->scanLwoFile(String(folder.objectPath("m").c_str()));
    ASSERT_EQ(2, model->modelLoadState);
    // Read again as geometry: the culling and lighting objects made by the
    // first load must not survive into a model whose lists were replaced.
    model->modelLoadState = 1;
    // In state 1, readBinList returns 1 and fills the collision lists: collisionX gets one entry
    // per vertex and collisionDistance one per polygon.
    EXPECT_EQ(1, model->readBinList());
    EXPECT_EQ(nullptr, model->backFaceCull);
    EXPECT_EQ(nullptr, model->lightHandler);
    EXPECT_EQ(3, model->collisionX->size);
    EXPECT_EQ(1, model->collisionDistance->size);
    EXPECT_EQ(3, model->vertexX->size);
}

}  // namespace
