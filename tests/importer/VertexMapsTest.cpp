// Vertex maps: UV, weight, colour and pick maps, per-polygon maps, a
// surface's colour map name and a block's UV map name.
#include <gtest/gtest.h>

#include <limits>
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

namespace {

// A map chunk: type, dimension, name, then the entries as given.
Lwo mapChunk(const char* type, int dimension, const std::string& name, const Lwo& entries) {
    // Builds the chunk in order: type id, 2-byte dimension, name (padded to an even length), then
    // the entries unchanged.
    Lwo chunk;
    chunk.id(type).u2(static_cast<unsigned>(dimension)).name(name).add(entries);
    return chunk;
}

// Looks up a map by name in the first list of an outer list; it fails if that first list is
// missing.
template <typename T>
T* mapNamed(ObjectLinkedList<ObjectLinkedList<T> >* lists, const char* name) {
    return first(lists)->getObject(String(name));
}

}  // namespace

TEST(VertexMaps, UvMapEntriesFollowThePaddedName) {
    for (const std::string& name : {std::string("Tex1"), std::string("Tex")}) {
        SCOPED_TRACE(name);
        ImportModel m(true);
        Lwo entries;
        // 4 and 9 are 2-byte indices. vx(0x12345) writes a 4-byte index, as the LWO2
        // variable-length index does for values of 0xFF00 and above.
        entries.u2(4).f4(0.25f).f4(0.5f).u2(9).f4(1.0f).f4(0.0f).vx(0x12345).f4(0.5f).f4(0.75f);
        Lwo chunk = mapChunk("TXUV", 2, name, entries);
        // "Tex1" plus its null is 5 bytes, padded to 6; "Tex" takes 4. The entries take
        // (2+8)+(2+8)+(4+8) = 32 bytes.
        EXPECT_EQ(chunk.bytes.size(), (name.size() == 4 ? 4u + 2 + 6 : 4u + 2 + 4) + 32);
        EXPECT_EQ(m.offer(&LwoLoader::computeChunkVMAP2, "VMAP", chunk), 1);
        // The whole chunk is consumed, so the reader stepped past the padding and the long index
        // correctly.
        EXPECT_EQ(m.consumed(), static_cast<int>(chunk.bytes.size()));
        // The 4-byte index makes the last entry longer: three entries.
        EXPECT_EQ(intsOf(mapNamed(m.model.vmapInts1, name.c_str())), (std::vector<int>{4, 9, 0x12345}));
        // The first float of each entry goes to vmapFloats1 and the second to vmapFloats2.
        EXPECT_EQ(floatsOf(mapNamed(m.model.vmapFloats1, name.c_str())), (std::vector<float>{0.25f, 1.0f, 0.5f}));
        EXPECT_EQ(floatsOf(mapNamed(m.model.vmapFloats2, name.c_str())), (std::vector<float>{0.5f, 0.0f, 0.75f}));
    }
    // The size of a whole map with 2-byte indices gives its entries.
    ImportModel m(true);
    Lwo three;
    for (int i = 0; i < 3; ++i) three.u2(static_cast<unsigned>(i)).f4(0.0f).f4(0.0f);
    Lwo chunk = mapChunk("TXUV", 2, "Tex1", three);
    // 4 + 2 + 6 + 3 × (2 + 8) = 42 bytes.
    ASSERT_EQ(chunk.bytes.size(), 42u);
    m.offer(&LwoLoader::computeChunkVMAP2, "VMAP", chunk);
    EXPECT_EQ(mapNamed(m.model.vmapInts1, "Tex1")->size, 3);
}

TEST(VertexMaps, ColourMapsPackTheirComponents) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ImportModel m(true);
    Lwo rgb;
    // (1, 0.5, 0) packs to 0xFF7F0000, with 0.5 × 255 = 127.5 giving 0x7F. (-1, NaN, 2) packs to
    // 0x0000FF00: -1 and NaN become 0, and 2 is held at 0xFF.
    rgb.u2(1).floats(1.0f, 0.5f, 0.0f).u2(2).floats(-1.0f, nan, 2.0f);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVMAP2, "VMAP", mapChunk("RGB ", 3, "vc_Body", rgb)), 1);
    Lwo rgba;
    rgba.u2(3).floats(0.2f, 1.5f, 1.0f).f4(0.0f);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVMAP2, "VMAP", mapChunk("RGBA", 4, "alpha", rgba)), 1);
    // Both maps are named in vmapNames, in the order they were read.
    ASSERT_EQ(first(m.model.vmapNames)->count, 2);
    EXPECT_TRUE(first(m.model.vmapNames)->getString(1) == "alpha");
    EXPECT_EQ(intsOf(mapNamed(m.model.vmapColours1, "vc_Body")),
              (std::vector<int>{static_cast<int>(0xFF7F0000u), static_cast<int>(0x0000FF00u)}));
    // vmapColours2 keeps the point index of each packed colour.
    EXPECT_EQ(intsOf(mapNamed(m.model.vmapColours2, "vc_Body")), (std::vector<int>{1, 2}));
    // (0.2, 1.5, 1.0, 0) gives 0x33, 0xFF (held), 0xFF and a low byte of 0.
    EXPECT_EQ(intsOf(mapNamed(m.model.vmapColours1, "alpha")), (std::vector<int>{static_cast<int>(0x33FFFF00u)}));

    // Weights start at 1.0 and are then read.
    Lwo weights;
    weights.u2(5).f4(0.5f).u2(6).f4(0.25f);
    // The stated size of 1000 runs past the 12 bytes of entries, yet only the two entries present
    // come back.
    m.offer(&LwoLoader::computeChunkVMAP2, "VMAP", mapChunk("WGHT", 1, "bone", weights), 1000);
    EXPECT_EQ(floatsOf(mapNamed(m.model.vmapFloats3, "bone")), (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(intsOf(mapNamed(m.model.vmapInts2, "bone")), (std::vector<int>{5, 6}));
}

TEST(VertexMaps, PickUnknownAndPerPolygonMaps) {
    ImportModel m(true);
    Lwo picks;
    picks.u2(1).u2(2).u2(3);
    // PICK has dimension 0, so each entry is a bare index and the whole chunk is consumed.
    Lwo pick = mapChunk("PICK", 0, "sel", picks);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVMAP2, "VMAP", pick), 1);
    EXPECT_EQ(m.consumed(), static_cast<int>(pick.bytes.size()));
    // An unhandled VMAP type returns 0 after reading only the 4-byte type.
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVMAP2, "VMAP", mapChunk("MORF", 3, "m", picks)), 0);
    EXPECT_EQ(m.consumed(), 4);
    // An unhandled VMAD type returns 0 after also reading the dimension (2) and the padded name
    // "normals" (8).
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVMAD, "VMAD", mapChunk("NORM", 3, "normals", picks)), 0);
    EXPECT_EQ(m.consumed(), 4 + 2 + 8);

    Lwo uv;
    // A per-polygon entry holds point 7, polygon 3, then u 0.5 and v 0.25.
    uv.u2(7).u2(3).f4(0.5f).f4(0.25f);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVMAD, "VMAD", mapChunk("TXUV", 2, "uvs", uv)), 1);
    EXPECT_TRUE(first(m.model.vmadNames)->getString(0) == "uvs");
    EXPECT_EQ(intsOf(mapNamed(m.model.vmadInts1, "uvs")), (std::vector<int>{7}));
    EXPECT_EQ(intsOf(mapNamed(m.model.vmadInts2, "uvs")), (std::vector<int>{3}));
    EXPECT_EQ(floatsOf(mapNamed(m.model.vmadFloats2, "uvs")), (std::vector<float>{0.25f}));
    Lwo colours;
    // RGB per-polygon entries pack the colour as in VMAP: (1, 0, 0) gives 0xFF000000 and (0, 0, 1)
    // gives 0x0000FF00. Points go to ints2 and polygons to ints3.
    colours.u2(1).u2(2).floats(1.0f, 0.0f, 0.0f).u2(4).u2(5).floats(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVMAD, "VMAD", mapChunk("RGB ", 3, "spots", colours)), 1);
    EXPECT_EQ(intsOf(mapNamed(m.model.rgbVmadInts1, "spots")),
              (std::vector<int>{static_cast<int>(0xFF000000u), 0x0000FF00}));
    EXPECT_EQ(intsOf(mapNamed(m.model.rgbVmadInts2, "spots")), (std::vector<int>{1, 4}));
    EXPECT_EQ(intsOf(mapNamed(m.model.rgbVmadInts3, "spots")), (std::vector<int>{2, 5}));

    // A size past the data reads the entries there are.
    Lwo lying = mapChunk("TXUV", 2, "big", uv);
    // The stated size of 0x7FFFFFF0 is far past the data, yet only the one entry present is read.
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVMAD, "VMAD", lying, 0x7FFFFFF0), 1);
    EXPECT_EQ(mapNamed(m.model.vmadInts1, "big")->size, 1);
}

TEST(VertexMaps, SurfaceAndBlockMapNames) {
    ImportModel m(true);
    m.surfaces(2);
    m.model.currentSurface = 1;
    Lwo colour;
    // VCOL holds an intensity, an envelope, the map type and the map name.
    colour.f4(1.0f).u2(0).id("RGB ").name("Paint");
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVCOL, "VCOL", colour), 1);
    // The name is stored at index currentSurface (1).
    EXPECT_STREQ(first(m.model.surfaceVertexColours)->getString(1), "Paint");
    // A weight map is no colour map: the name stays.
    Lwo weight;
    weight.f4(1.0f).u2(0).id("WGHT").name("Other");
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVCOL, "VCOL", weight), 1);
    EXPECT_STREQ(first(m.model.surfaceVertexColours)->getString(1), "Paint");
    // Past the last surface nothing is read; LWOB reads nothing at all.
    m.model.currentSurface = 2;
    // With currentSurface equal to the surface count (2), the call returns 0 and consumes nothing.
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVCOL, "VCOL", colour), 0);
    EXPECT_EQ(m.consumed(), 0);
    ImportModel lwob(false);
    lwob.surfaces(1);
    // LWOB returns 1 but consumes no bytes.
    EXPECT_EQ(lwob.offer(&LwoLoader::computeChunkVCOL, "VCOL", colour), 1);
    EXPECT_EQ(lwob.consumed(), 0);

    // A block's UV map name goes to the current layer; without one it is
    // read and dropped.
    m.model.currentSurface = 1;
    Lwo name;
    name.name("UVMap");
    // Without a layer the name "UVMap" (5 bytes plus null = 6) is read and dropped.
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVMAP1, "VMAP", name), 1);
    EXPECT_EQ(m.consumed(), 6);
    // imageMapName picks the layer that the next name is written to.
    m.model.imageMapName = String("COLR");
    m.model.addTextureLayer(String("COLR"));
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVMAP1, "VMAP", name), 1);
    // The name is stored for surface 1 of the COLR layer.
    EXPECT_STREQ(m.model.vertexMapNames->getObject(String("COLR"))->getString(1), "UVMap");
}
