// The walk over a LightWave object file: the form, the chunk order the
// readers need, the last layer, pads, and files that are cut short or lie
// about their sizes.
#include "importer/LwoChunkWalk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "foundation/StringLinkedList.h"

using importtest::first;
using importtest::floatsOf;
using importtest::intsOf;
using lwotest::Bytes;
using lwotest::Lwo;

namespace {

// A new model with its reader over bytes, imported.
struct Walked {
    explicit Walked(const Bytes& bytes) : model(&textures, nullptr, &screen) {
        textures.addLast(new SGI(), String("NULL"));
        model.lwoInput = new BinaryInput();
        char* copy = static_cast<char*>(malloc(bytes.size() + 1));
        if (!bytes.empty()) memcpy(copy, bytes.data(), bytes.size());
        model.lwoInput->setInternBuffer(copy, static_cast<int>(bytes.size()));
        result = LwoChunkWalk::import(model, &length);
    }
    ObjectLinkedList<SGI> textures;
    ScreenHandler screen;
    LwoLoader model;
    LwoChunkWalk::Length length;
    int result;
};

int triangles(const LwoLoader& model) {
    return model.corner1 != nullptr ? model.corner1->size : 0;
}

// A cube of two surfaces: TAGS "Red", "Blue"; quads 0 to 2 tagged Blue; the
// SURF chunks in the other order, Blue then Red. With chunks the walk skips:
// an odd-sized description (and its pad), bone polygons, part tags.
Bytes lwo2Cube() {
    Lwo chunks;
    Lwo description;
    description.u1('a').u1('b').u1('c');
    chunks.chunk("DESC", description);
    chunks.chunk("TAGS", lwotest::names({"Red", "Blue"}));
    Lwo layer;
    layer.u2(0).u2(0).floats(0, 0, 0);
    chunks.chunk("LAYR", layer);
    chunks.chunk("PNTS", lwotest::points(lwotest::cubePoints()));
    chunks.chunk("POLS", lwotest::lwo2Polygons("FACE", lwotest::cubeQuads()));
    chunks.chunk("POLS", lwotest::lwo2Polygons("BONE", {{0, 6}}));
    chunks.chunk("PTAG", lwotest::polygonTags("SURF", {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}}));
    chunks.chunk("PTAG", lwotest::polygonTags("PART", {{0, 0}, {5, 1}}));
    Lwo blue;
    blue.name("Blue").name("").sub("COLR", lwotest::lwo2Colour(0, 0, 1)).sub("SMAN", Lwo().f4(1.5f));
    chunks.chunk("SURF", blue);
    Lwo red;
    red.name("Red").name("").sub("DIFF", Lwo().f4(1.0f).u2(0)).sub("COLR", lwotest::lwo2Colour(1, 0, 0));
    chunks.chunk("SURF", red);
    return lwotest::form("LWO2", chunks);
}

// A quad of one surface in the LWOB layout, with a colour, smoothing, a
// diffuse texture (whose settings no reader takes) and a transparency.
Bytes lwobQuad() {
    Lwo chunks;
    chunks.chunk("SRFS", lwotest::names({"Default"}));
    chunks.chunk("PNTS", lwotest::points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    chunks.chunk("POLS", lwotest::lwobPolygons({{{0, 1, 2, 3}, 1}}));
    Lwo surface;
    surface.name("Default").sub("COLR", Lwo().u1(200).u1(100).u1(50).u1(0)).sub("FLAG", Lwo().u2(4));
    surface.sub("DTEX", Lwo().name("Planar Image Map")).sub("TFLG", Lwo().u2(1));
    surface.sub("VTRN", Lwo().f4(0.5f));
    chunks.chunk("SURF", surface);
    return lwotest::form("LWOB", chunks);
}

}  // namespace

TEST(ChunkWalk, OnlyLightWaveObjectFormsAreRead) {
    Lwo empty;
    const Bytes refused[] = {
        {},
        {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'L', 'W', 'O'},
        lwotest::form("LWLO", empty),
        lwotest::form("ILBM", empty),
        Bytes{'F', 'O', 'R', 'X', 0, 0, 0, 4, 'L', 'W', 'O', '2'},
    };
    for (const Bytes& bytes : refused) {
        Walked walked(bytes);
        EXPECT_EQ(walked.result, 0);
        EXPECT_EQ(walked.model.partNames, nullptr);
        EXPECT_EQ(walked.model.corner1, nullptr);
    }
    Walked lwo2(lwotest::form("LWO2", empty));
    EXPECT_EQ(lwo2.result, 1);
    EXPECT_EQ(lwo2.model.lwo2Mode, 1);
    EXPECT_EQ(triangles(lwo2.model), 0);
    Walked lwob(lwotest::form("LWOB", empty));
    EXPECT_EQ(lwob.result, 1);
    EXPECT_EQ(lwob.model.lwo2Mode, 0);

    // No reader at all.
    ObjectLinkedList<SGI> textures;
    LwoLoader model(&textures, nullptr, nullptr);
    EXPECT_EQ(LwoChunkWalk::import(model), 0);
    EXPECT_EQ(LwoChunkWalk::importFile(model, String("/no/such/object.lwo")), 0);
    EXPECT_EQ(model.lwoInput, nullptr);
}

TEST(ChunkWalk, Lwo2SurfacesReachTheTrianglesOfTheirTags) {
    Walked walked(lwo2Cube());
    ASSERT_EQ(walked.result, 1);
    LwoLoader& model = walked.model;
    ASSERT_EQ(triangles(model), 12);
    EXPECT_EQ(model.surfaceCount, 2);
    EXPECT_EQ(model.surfaceNames->count, 2);
    EXPECT_EQ(model.currentSurface, 2);
    // Blue is the first SURF: surface 0.
    EXPECT_EQ(intsOf(model.textureIndex), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(intsOf(first(model.polygonColour)),
              (std::vector<int>{static_cast<int>(0x0000FF00u), static_cast<int>(0xFF000000u)}));
    EXPECT_EQ(intsOf(model.surfaceFlags), (std::vector<int>{1, 0}));
    // The quad (0, 3, 2, 1) as a fan.
    EXPECT_EQ(model.corner1->getInt(1), 0);
    EXPECT_EQ(model.corner2->getInt(1), 2);
    EXPECT_EQ(model.corner3->getInt(1), 1);
    // The later steps: unit polygon normals, a normal group per surface and
    // the axes of every point.
    EXPECT_EQ(floatsOf(model.polygonNormalZ).front(), -1.0f);
    ASSERT_EQ(model.vertexNormalX->count, 2);
    EXPECT_EQ(model.vertexNormalCount->getObject(0)->getInt(0), 4);
    ASSERT_NE(model.vertexPoints3, nullptr);
    EXPECT_EQ(model.vertexPoints3->size, 8);
}

TEST(ChunkWalk, OnlyTheLastLayerIsRead) {
    Lwo chunks;
    chunks.chunk("TAGS", lwotest::names({"Default"}));
    Lwo layer;
    layer.u2(0).u2(0).floats(0, 0, 0);
    chunks.chunk("LAYR", layer);
    chunks.chunk("PNTS", lwotest::points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    chunks.chunk("POLS", lwotest::lwo2Polygons("FACE", {{0, 1, 2}}));
    chunks.chunk("LAYR", layer);
    chunks.chunk("PNTS", lwotest::points(lwotest::cubePoints()));
    chunks.chunk("POLS", lwotest::lwo2Polygons("PTCH", lwotest::cubeQuads()));
    chunks.chunk("SURF", Lwo().name("Default").name(""));
    Walked walked(lwotest::form("LWO2", chunks));
    EXPECT_EQ(walked.model.vertexX->size, 8);
    EXPECT_EQ(triangles(walked.model), 12);
}

TEST(ChunkWalk, LwobSurfacesSkipTheTexturesNoReaderTakes) {
    Walked walked(lwobQuad());
    ASSERT_EQ(walked.result, 1);
    LwoLoader& model = walked.model;
    EXPECT_EQ(triangles(model), 2);
    EXPECT_EQ(intsOf(model.textureIndex), (std::vector<int>{0, 0}));
    EXPECT_EQ(intsOf(first(model.polygonColour)), (std::vector<int>{static_cast<int>(0xC8643200u)}));
    EXPECT_EQ(intsOf(model.surfaceFlags), (std::vector<int>{1}));
    EXPECT_EQ(floatsOf(first(model.surfaceTransparency)), (std::vector<float>{0.5f}));
    // The diffuse texture's axis did not reach the colour layer.
    EXPECT_EQ(intsOf(model.textureAxis->getObject(0)), (std::vector<int>{0}));
}

TEST(ChunkWalk, AFileCutShortDeclaresMoreThanItHolds) {
    for (const Bytes& whole : {lwo2Cube(), lwobQuad()}) {
        const long long size = static_cast<long long>(whole.size());
        Walked complete(whole);
        EXPECT_EQ(complete.length.held, size);
        EXPECT_EQ(complete.length.declared, size);
        EXPECT_FALSE(complete.length.cutShort());
        // Cut anywhere after the header: the form declares the whole size.
        for (size_t cut = 12; cut < whole.size(); ++cut) {
            Walked walked(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
            ASSERT_EQ(walked.result, 1) << cut;
            EXPECT_EQ(walked.length.held, static_cast<long long>(cut));
            EXPECT_EQ(walked.length.declared, size) << cut;
            EXPECT_TRUE(walked.length.cutShort()) << cut;
        }
    }
    // Bytes after the form are not read and promise nothing.
    Bytes longer = lwo2Cube();
    longer.insert(longer.end(), {'D', 'E', 'S', 'C', 0, 0, 0, 40});
    EXPECT_FALSE(Walked(longer).length.cutShort());

    // A whole form whose first chunk (TAGS of "Red" and "Blue", 10 bytes)
    // claims 1000 bytes: it runs past the end of the file.
    Bytes lying = lwo2Cube();
    const int tags = 12 + 8 + 4;  // the form header, the DESC chunk and its pad
    ASSERT_EQ(memcmp(&lying[tags], "TAGS", 4), 0);
    lying[tags + 6] = 0x03;
    lying[tags + 7] = 0xE8;
    Walked walked(lying);
    EXPECT_EQ(walked.length.held, static_cast<long long>(lying.size()));
    EXPECT_EQ(walked.length.declared, tags + 8 + 1000);
    EXPECT_TRUE(walked.length.cutShort());
}

TEST(ChunkWalk, FilesCutShortOrLyingAboutSizesEnd) {
    for (const Bytes& whole : {lwo2Cube(), lwobQuad()}) {
        for (size_t cut = 0; cut <= whole.size(); ++cut) {
            Bytes shorter(whole.begin(), whole.begin() + static_cast<long>(cut));
            Walked walked(shorter);
            LwoLoader& model = walked.model;
            if (walked.result == 0) continue;
            ASSERT_EQ(model.textureIndex == nullptr, model.corner1 == nullptr) << cut;
            if (model.corner1 != nullptr) {
                ASSERT_EQ(model.corner1->size, model.textureIndex->size) << cut;
            }
            int length = 0;
            char* text = model.vertexListText(2, &length);
            ASSERT_NE(text, nullptr) << cut;
            free(text);
        }
    }
    // Every 4-byte size field (the form's, each chunk's) set to a lie, and
    // every 2-byte sub-chunk size.
    for (const Bytes& whole : {lwo2Cube(), lwobQuad()}) {
        for (size_t at = 4; at + 4 <= whole.size(); at += 2) {
            for (uint32_t lie : {0x7FFFFFF0u, 0xFFFFFFFFu, 0x0000FFFFu, 1u}) {
                Bytes lying(whole);
                for (int i = 0; i < 4; ++i) lying[at + i] = static_cast<unsigned char>(lie >> (24 - 8 * i));
                Walked walked(lying);
                if (walked.model.corner1 != nullptr) {
                    EXPECT_EQ(walked.model.corner1->size, walked.model.textureIndex->size);
                }
            }
        }
    }
}

// A polygon reads the bytes of its own chunk only. In each case the next
// chunk's first bytes would complete the cut polygon into one that names
// points the object holds, which the old reading turned into a triangle.
TEST(ChunkWalk, APolygonTheChunksEndCutsIsLeftOut) {
    const std::vector<lwotest::Point> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // A chunk the walk skips whose id begins with the bytes 00 02 (point 2),
    // and one whose header reads as the indices 0, 1, 0.
    const Lwo pointTwo = Lwo().id("\x00\x02Zz").u4(2).u2(0);
    const Lwo zeroOneZero = Lwo().id("\x00\x00\x00\x01").u4(2).u2(0);
    const Lwo face = Lwo().id("FACE");
    struct Case {
        const char* what;
        Lwo polygons;
        Lwo next;
        std::vector<int> corners;  // the corners of the triangles kept
        int cut;
    };
    const Case cases[] = {
        {"three corners declared, two inside", Lwo(face).u2(3).u2(0).u2(1), pointTwo, {}, 1},
        {"a triangle, then a bare count", Lwo(face).u2(3).u2(0).u2(1).u2(2).u2(3), zeroOneZero, {0, 1, 2}, 1},
        {"half of a 2-byte index (the pad byte would end it)", Lwo(face).u2(3).u2(0).u2(1).u1(0), pointTwo, {}, 1},
        {"half of a 4-byte index", Lwo(face).u2(3).u2(0).u2(1).u1(0xFF).u1(0), pointTwo, {}, 1},
        {"half of a count (the pad byte would end it)", Lwo(face).u2(3).u2(0).u2(1).u2(2).u1(0), pointTwo,
         {0, 1, 2}, 1},
        {"a chunk that ends where its last polygon does", Lwo(face).u2(4).u2(0).u2(1).u2(2).u2(3), pointTwo,
         {0, 1, 2, 0, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walked walked(lwotest::objectWithPolygonChunk(square, c.polygons, c.next));
        ASSERT_EQ(walked.result, 1);
        const LwoLoader& model = walked.model;
        std::vector<int> corners;
        for (int t = 0; t < triangles(model); ++t) {
            for (const IntArrayList* corner : {model.corner1, model.corner2, model.corner3}) {
                corners.push_back(corner->getInt(t));
            }
        }
        EXPECT_EQ(corners, c.corners);
        EXPECT_EQ(model.polygonsCutShort, c.cut);
        EXPECT_EQ(model.textureIndex->size, triangles(model));
        // The file is whole: the cut is the chunk's alone.
        EXPECT_FALSE(walked.length.cutShort());
    }
}

// The other readers stop at the end of their chunk too: a tag entry whose
// tag would come from the next chunk is not read, a name without its NUL
// ends with its chunk, and a short sub-chunk's missing values read as zero
// rather than as the bytes of the sub-chunk after it.
TEST(ChunkWalk, EveryReaderStopsAtTheEndOfItsChunk) {
    Lwo chunks;
    // "Blue" without its NUL: the next chunk's id would follow it.
    chunks.chunk("TAGS", Lwo().name("Red").id("Blue"));
    chunks.chunk("PNTS", lwotest::points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    chunks.chunk("POLS", lwotest::lwo2Polygons("FACE", {{0, 1, 2}, {0, 2, 3}}));
    // Polygon 0 tagged Blue; polygon 1's tag would be the 00 01 beginning
    // the next chunk's id.
    chunks.chunk("PTAG", Lwo().id("SURF").vx(0).u2(1).vx(1));
    chunks.id("\x00\x01Zz").u4(0);
    // A colour of red alone: green and blue would come from the next sub-chunk.
    chunks.chunk("SURF", Lwo().name("Red").name("").sub("COLR", Lwo().f4(1.0f)).sub("SMAN", Lwo().f4(0.5f)));
    chunks.chunk("SURF", Lwo().name("Blue").name(""));
    Walked walked(lwotest::form("LWO2", chunks));
    ASSERT_EQ(walked.result, 1);
    const LwoLoader& model = walked.model;
    ASSERT_EQ(model.partNames->count, 2);
    EXPECT_TRUE(model.partNames->getString(1) == "Blue");
    // By surface: polygon 0 Blue (1), polygon 1 untagged (Red, 0).
    EXPECT_EQ(intsOf(model.textureIndex), (std::vector<int>{1, 0}));
    EXPECT_EQ(intsOf(first(model.polygonColour)), (std::vector<int>{static_cast<int>(0xFF000000u), -1}));
}
