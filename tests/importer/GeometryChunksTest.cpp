// Points, polygons as triangle fans, polygon tags, surface names and the
// mapping of tags onto surfaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"

using importtest::first;
using importtest::floatsOf;
using importtest::ImportModel;
using importtest::intsOf;
using lwotest::Lwo;
using lwotest::LwobPolygon;

namespace {

// One triangle's three point indices, in the order the corner lists hold them; equality compares
// them in place, so (0,1,2) and (1,2,0) differ.
struct Triangle {
    int a, b, c;
    bool operator==(const Triangle& o) const { return a == o.a && b == o.b && c == o.c; }
};

// Pairs corner1, corner2 and corner3 entry by entry; a null corner1 gives an empty list, and
// corner2 and corner3 must be at least as long as corner1.
std::vector<Triangle> trianglesOf(const LwoLoader& model) {
    std::vector<Triangle> list;
    for (int t = 0; model.corner1 != nullptr && t < model.corner1->size; ++t)
        list.push_back({model.corner1->getInt(t), model.corner2->getInt(t), model.corner3->getInt(t)});
    return list;
}

// Turns triangles into text such as "(10,11,12)(10,12,13)", so a failed EXPECT_EQ prints both
// lists whole.
std::string describe(const std::vector<Triangle>& list) {
    std::string text;
    for (const Triangle& t : list)
        text += "(" + std::to_string(t.a) + "," + std::to_string(t.b) + "," + std::to_string(t.c) + ")";
    return text;
}

// Replaces both lists with fresh ones of one entry per triangle, deleting the old ones first so
// the swap does not leak; polygonSurface gets each triangle's polygon number, e.g. {0, 0, 1} puts
// triangles 0 and 1 in polygon 0.
void setPolygonsOfTriangles(LwoLoader& model, const std::vector<int>& polygons) {
    delete model.textureIndex;
    delete model.polygonSurface;
    model.textureIndex = new IntArrayList(static_cast<int>(polygons.size()));
    model.polygonSurface = new IntArrayList(static_cast<int>(polygons.size()));
    for (size_t i = 0; i < polygons.size(); ++i) model.polygonSurface->setInt(polygons[i], static_cast<int>(i));
}

}  // namespace

// Each point is three floats, 12 bytes; the chunk is read whole points at a time, never past the
// size or the payload.
TEST(GeometryChunks, PointsAreTwelveBytesEachAndBoundedByTheFile) {
    struct Case {
        const char* what;
        int payloadPoints;
        int size;
        int points;
        int consumed;
    };
    // Size 40 holds 3 whole points (36 bytes) and the last 4 bytes are left; a huge size reads
    // only the payload's 2 points (24 bytes); a negative size reads nothing.
    const Case cases[] = {
        {"size 36", 3, 36, 3, 36},
        {"size 40 leaves 4 bytes", 4, 40, 3, 36},
        {"a size past the file", 2, 0x7FFFFFF0, 2, 24},
        {"a negative size", 2, -12, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportModel m(true);
        Lwo payload;
        for (int i = 0; i < c.payloadPoints; ++i) payload.floats(1.0f + i, 2.0f + i, -3.0f * i);
        // The offer returns 1 even for a negative size.
        EXPECT_EQ(m.offer(&LwoLoader::computeChunkPNTS, "PNTS", payload, c.size), 1);
        EXPECT_EQ(m.consumed(), c.consumed);
        LwoLoader& model = m.model;
        ASSERT_EQ(model.vertexX->size, c.points);
        for (int i = 0; i < c.points; ++i) {
            EXPECT_EQ(model.vertexX->getFloat(i), 1.0f + i);
            EXPECT_EQ(model.vertexY->getFloat(i), 2.0f + i);
            EXPECT_EQ(model.vertexZ->getFloat(i), -3.0f * i);
        }
        // Each point gets a zero in each collision list, so those lists stay as long as the point
        // lists.
        for (FloatArrayList* collision : {model.collisionX, model.collisionY, model.collisionZ}) {
            EXPECT_EQ(floatsOf(collision), std::vector<float>(c.points, 0.0f));
        }
    }
}

// A polygon of n points gives n - 2 triangles sharing its first point, e.g. 10,11,12,13 gives
// (10,11,12) and (10,12,13).
TEST(GeometryChunks, PolygonsBecomeTriangleFans) {
    struct Case {
        const char* what;
        bool lwo2;
        Lwo payload;
        std::vector<Triangle> triangles;
        std::vector<int> perTriangle;  // LWOB: surface entry; LWO2: polygon number
        int consumed;
    };
    std::vector<Case> cases;
    // LWOB's surface 2 becomes entry 1; 12 bytes are the count, four 2-byte indices and the
    // surface.
    cases.push_back({"LWOB quad, surface 2", false, lwotest::lwobPolygons({{{10, 11, 12, 13}, 2}}),
                     {{10, 11, 12}, {10, 12, 13}}, {1, 1}, 12});
    // A two-point line gives no triangle but is still numbered, so the triangle is polygon 1; 4 +
    // 6 + 8 are the FACE id, the line and the triangle.
    cases.push_back({"LWO2 line then triangle", true, lwotest::lwo2Polygons("FACE", {{1, 2}, {5, 6, 7}}),
                     {{5, 6, 7}}, {1}, 4 + 6 + 8});
    // One point, or none: exactly those points are read, so the next
    // polygon is read in step.
    cases.push_back({"LWO2 point then triangle", true, lwotest::lwo2Polygons("FACE", {{9}, {5, 6, 7}}),
                     {{5, 6, 7}}, {1}, 4 + 4 + 8});
    // The empty polygon is 4 bytes (count 0 and surface 1); the triangle's surface 3 becomes entry
    // 2 and it is still polygon-numbered after the empty one.
    cases.push_back({"LWOB empty polygon then triangle", false, lwotest::lwobPolygons({{{}, 1}, {{1, 2, 3}, 3}}),
                     {{1, 2, 3}}, {2}, 4 + 10});
    // Indices are unsigned; LWO2 has a 4-byte form and flags above the
    // count's low 10 bits.
    cases.push_back({"LWOB index 0x8000", false, lwotest::lwobPolygons({{{0x8000, 0xFFFF, 1}, 1}}),
                     {{0x8000, 0xFFFF, 1}}, {0}, 10});
    // 0x10005 and 0xFF00 each take the 4-byte form, 2 takes 2 bytes: 4 + 2 + 4 + 4 + 2 = 16.
    cases.push_back({"LWO2 4-byte indices", true, lwotest::lwo2Polygons("FACE", {{0x10005, 0xFF00, 2}}),
                     {{0x10005, 0xFF00, 2}}, {0}, 4 + 2 + 4 + 4 + 2});
    Lwo flagged;
    // 0xFC03 keeps 3 in its low 10 bits, so three points follow: 4 + 2 + 6 = 12 bytes.
    flagged.id("PTCH").u2(0xFC03).u2(4).u2(5).u2(6);
    cases.push_back({"LWO2 count with flags", true, flagged, {{4, 5, 6}}, {0}, 12});
    // A negative LWOB surface: detail polygons follow, after their count.
    Lwo detail;
    // Surface -2 marks the quad as having detail polygons and becomes entry 1; then a count of 1
    // and a triangle of surface 1 (entry 0): 12 + 2 + 10 = 24 bytes.
    detail.add(lwotest::lwobPolygons({{{0, 1, 2, 3}, -2}})).u2(1).add(lwotest::lwobPolygons({{{4, 5, 6}, 1}}));
    cases.push_back({"LWOB detail polygons", false, detail, {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}}, {1, 1, 0}, 24});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportModel m(c.lwo2);
        EXPECT_EQ(m.offer(&LwoLoader::computeChunkPOLS, "POLS", c.payload), 1);
        EXPECT_EQ(m.consumed(), c.consumed);
        EXPECT_EQ(describe(trianglesOf(m.model)), describe(c.triangles));
        // LWO2 is checked by polygon number, LWOB by surface entry.
        const IntArrayList* values = c.lwo2 ? m.model.polygonSurface : m.model.textureIndex;
        std::vector<int> perTriangle = intsOf(values);
        // Only the entries that belong to triangles are compared.
        perTriangle.resize(c.triangles.size());
        EXPECT_EQ(perTriangle, c.perTriangle);
        EXPECT_EQ(m.model.textureIndex->size, static_cast<int>(c.triangles.size()));
        // The cursor ends at the number of triangles written.
        EXPECT_EQ(m.model.polygonCursor, static_cast<int>(c.triangles.size()));
    }
}

TEST(GeometryChunks, PolygonsCutShortOrWithALyingSizeEnd) {
    // 12 bytes up to the triangle's end (FACE id, count, three indices), 22 in all.
    Lwo payload = lwotest::lwo2Polygons("FACE", {{0, 1, 2}, {3, 4, 5, 6}});
    const size_t whole = payload.bytes.size();
    for (size_t cut = 0; cut <= whole; ++cut) {
        SCOPED_TRACE(cut);
        Lwo shorter;
        shorter.bytes.assign(payload.bytes.begin(), payload.bytes.begin() + static_cast<long>(cut));
        ImportModel m(true);
        // The size still promises the whole chunk.
        EXPECT_EQ(m.offer(&LwoLoader::computeChunkPOLS, "POLS", shorter, static_cast<int>(whole)), 1);
        std::vector<Triangle> expected;
        if (cut >= 12) expected.push_back({0, 1, 2});
        // The quad gives triangles only when every byte is there, although the size claims all 22
        // at every cut.
        if (cut == whole) {
            expected.push_back({3, 4, 5});
            expected.push_back({3, 5, 6});
        }
        EXPECT_EQ(describe(trianglesOf(m.model)), describe(expected));
        // Each triangle gets a texture entry, even when the chunk is cut inside a polygon.
        EXPECT_EQ(m.model.textureIndex->size, m.model.corner1->size);
    }
    // A polygon that names its points again and again has more triangles
    // than the file has 4-byte words: every one of them is read.
    Lwo fan;
    // 200 indices cycling 0, 1, 2 make 198 triangles from 406 bytes, about 101 words; a count of
    // triangles bounded by the file's length would cut this short.
    fan.id("FACE").u2(200);
    for (int i = 0; i < 200; ++i) fan.u2(i % 3);
    ImportModel m(true);
    m.offer(&LwoLoader::computeChunkPOLS, "POLS", fan);
    ASSERT_GT(198u, fan.bytes.size() / 4);
    std::vector<Triangle> fanTriangles;
    // Triangle j is (0, (j+1)%3, (j+2)%3): (0,1,2), (0,2,0), (0,0,1), and so on.
    for (int j = 0; j < 198; ++j) fanTriangles.push_back({0, (j + 1) % 3, (j + 2) % 3});
    EXPECT_EQ(describe(trianglesOf(m.model)), describe(fanTriangles));
    EXPECT_EQ(m.model.textureIndex->size, 198);
    EXPECT_EQ(m.model.polygonSurface->size, 198);
}

// The reader's bytes go on past the chunk (into bytes that would complete
// any polygon cut there); the size ends the chunk at every byte in turn.
// Only the polygons wholly inside it give triangles, and a polygon it ends
// inside is counted as cut short.
TEST(GeometryChunks, PolygonsEndWhereTheirChunkEnds) {
    struct Case {
        const char* what;
        bool lwo2;
        Lwo payload;
        // LWO2: 4 (FACE) + 8 = 12, then a quad with one 4-byte index, 12 more, ends at 24; LWOB: a
        // 10-byte triangle and a 12-byte quad end at 10 and 22.
        std::vector<size_t> ends;  // where the first and the second polygon end
    };
    const Case cases[] = {
        {"LWO2, 2- and 4-byte indices", true, lwotest::lwo2Polygons("FACE", {{0, 1, 2}, {3, 0x1FFFF, 5, 6}}), {12, 24}},
        {"LWOB", false, lwotest::lwobPolygons({{{0, 1, 2}, 1}, {{3, 4, 5, 6}, 2}}), {10, 22}},
    };
    const std::vector<Triangle> first = {{0, 1, 2}};
    for (const Case& c : cases) {
        ASSERT_EQ(c.payload.bytes.size(), c.ends[1]);
        const std::vector<Triangle> both = {{0, 1, 2}, {3, c.lwo2 ? 0x1FFFF : 4, 5}, {3, 5, 6}};
        Lwo withWhatFollows(c.payload);
        // Eight words of 1 follow, so a polygon cut by the size could still be read whole from the
        // bytes; only the size can stop it.
        for (int i = 0; i < 8; ++i) withWhatFollows.u2(1);
        // LWO2 starts at 4, since a size below the FACE id's 4 bytes holds no polygon at all.
        for (size_t size = c.lwo2 ? 4 : 0; size <= c.ends[1]; ++size) {
            SCOPED_TRACE(std::string(c.what) + ", size " + std::to_string(size));
            ImportModel m(c.lwo2);
            EXPECT_EQ(m.offer(&LwoLoader::computeChunkPOLS, "POLS", withWhatFollows, static_cast<int>(size)), 1);
            const std::vector<Triangle> expected = size < c.ends[0] ? std::vector<Triangle>()
                                                   : size < c.ends[1] ? first
                                                                      : both;
            EXPECT_EQ(describe(trianglesOf(m.model)), describe(expected));
            EXPECT_EQ(m.model.textureIndex->size, static_cast<int>(expected.size()));
            // Only sizes that fall between polygons leave nothing counted as cut short.
            const bool onABoundary = size == (c.lwo2 ? 4u : 0u) || size == c.ends[0] || size == c.ends[1];
            EXPECT_EQ(m.model.polygonsCutShort, onABoundary ? 0 : 1);
        }
    }
}

TEST(GeometryChunks, PolygonTagsGiveTrianglesTheTagOfTheirPolygon) {
    ImportModel m(true);
    setPolygonsOfTriangles(m.model, {0, 0, 1});
    // Polygon 0 gets tag 2 and polygon 1 tag 0, so triangles of polygons {0, 0, 1} get {2, 2, 0};
    // 12 bytes are the SURF id and two 4-byte entries.
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkPTAG, "PTAG", lwotest::polygonTags("SURF", {{0, 2}, {1, 0}})), 1);
    EXPECT_EQ(intsOf(m.model.textureIndex), (std::vector<int>{2, 2, 0}));
    EXPECT_EQ(m.consumed(), 12);

    // A chunk that tags only some polygons still reaches the ones it names.
    ImportModel partial(true);
    setPolygonsOfTriangles(partial.model, {0, 1, 2, 2});
    partial.offer(&LwoLoader::computeChunkPTAG, "PTAG", lwotest::polygonTags("SURF", {{2, 1}}));
    EXPECT_EQ(intsOf(partial.model.textureIndex), (std::vector<int>{0, 0, 1, 1}));

    // Tags of 4-byte polygon indices.
    ImportModel wide(true);
    setPolygonsOfTriangles(wide.model, {0x10000});
    wide.offer(&LwoLoader::computeChunkPTAG, "PTAG", lwotest::polygonTags("SURF", {{0x10000, 3}}));
    EXPECT_EQ(intsOf(wide.model.textureIndex), (std::vector<int>{3}));

    // An entry whose tag lies past the chunk's end is not read.
    ImportModel cut(true);
    setPolygonsOfTriangles(cut.model, {0, 1});
    // A size of 10 holds the first entry and only the second entry's polygon index, so triangle 1
    // keeps 0.
    cut.offer(&LwoLoader::computeChunkPTAG, "PTAG", lwotest::polygonTags("SURF", {{0, 2}, {1, 3}}), 4 + 4 + 2);
    EXPECT_EQ(intsOf(cut.model.textureIndex), (std::vector<int>{2, 0}));
}

TEST(GeometryChunks, SurfaceNamesCreateThePerSurfaceLists) {
    ImportModel m(false);
    Lwo payload = lwotest::names({"Default", "Wood"});
    // "Default" plus its terminator is 8 bytes and "Wood" plus its terminator is padded from 5 to
    // 6, so 14.
    ASSERT_EQ(payload.bytes.size(), 14u);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkSRFSORTAGS, "SRFS", payload), 1);
    LwoLoader& model = m.model;
    EXPECT_EQ(model.surfaceCount, 2);
    ASSERT_EQ(model.partNames->count, 2);
    EXPECT_TRUE(model.partNames->getString(0) == "Default");
    EXPECT_TRUE(model.partNames->getString(1) == "Wood");
    // Each surface starts without a colour (-1) in a list named COLR.
    EXPECT_EQ(intsOf(first(model.polygonColour)), (std::vector<int>{-1, -1}));
    EXPECT_TRUE(*model.polygonColour->head->name == "COLR");
    EXPECT_EQ(model.surfaceFlags->size, 2);
    EXPECT_EQ(first(model.surfaceTransparency)->size, 2);
    EXPECT_EQ(first(model.surfaceSpecular)->size, 2);
    EXPECT_EQ(first(model.surfaceVertexColours)->size, 2);
    EXPECT_EQ(model.imagePaths->count, 0);
    EXPECT_EQ(model.surfaceProjections->count, 0);
    ASSERT_NE(model.vertexMapNames, nullptr);

    // A second chunk (in the sanitizer build: without a leak) starts over.
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkSRFSORTAGS, "TAGS", lwotest::names({"One"})), 1);
    // The second chunk sets every per-surface list to its one name, with no entries kept from the
    // two before.
    EXPECT_EQ(model.surfaceCount, 1);
    EXPECT_EQ(model.partNames->count, 1);
    EXPECT_EQ(model.surfaceVertexColours->count, 1);
    EXPECT_EQ(first(model.surfaceVertexColours)->size, 1);

    // A size past the file reads the names there are.
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkSRFSORTAGS, "TAGS", lwotest::names({"A", "B"}), 1000), 1);
    // A size of 1000 reads both names the payload holds and stops at its end.
    EXPECT_EQ(model.surfaceCount, 2);
}

TEST(GeometryChunks, TagNumbersBecomeSurfaceNumbersByName) {
    struct Case {
        const char* what;
        std::vector<std::string> tags;
        std::vector<std::string> surfaces;
        std::vector<int> before;
        std::vector<int> after;
    };
    // Each triangle's tag number becomes the index of the surface of the same name, e.g. tag 0 (A)
    // becomes 1 when A is second among B, A; a tag with no surface, or a number past the tags such
    // as 7, becomes 0.
    const Case cases[] = {
        {"swapped order", {"A", "B"}, {"B", "A"}, {0, 1}, {1, 0}},
        {"a tag without a surface", {"A", "B", "C"}, {"C", "A"}, {0, 1, 2, 7}, {1, 0, 0, 0}},
        // Fewer surfaces than tags: a tag named "0" matches no surface.
        {"a tag named 0", {"A", "0"}, {"A"}, {1}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportModel m(true);
        m.offer(&LwoLoader::computeChunkSRFSORTAGS, "TAGS", lwotest::names(c.tags));
        for (const std::string& name : c.surfaces) m.model.surfaceNames->addLast(String(name.c_str()));
        setPolygonsOfTriangles(m.model, std::vector<int>(c.before.size(), 0));
        for (size_t i = 0; i < c.before.size(); ++i) m.model.textureIndex->setInt(c.before[i], static_cast<int>(i));
        m.model.fixPolygonSurfacesOrder();
        EXPECT_EQ(intsOf(m.model.textureIndex), c.after);
    }
}
