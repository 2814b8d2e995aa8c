// Corner colours from surfaces and colour maps, and per-polygon UV maps over
// the texture coordinates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "assets/SGIObject.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"
#include "support/TempDirTest.h"

using importtest::first;
using importtest::floatList;
using importtest::floatsOf;
using importtest::ImportModel;
using importtest::intList;
using importtest::intsOf;

namespace {

const int kRed = static_cast<int>(0xFF000000u);
const int kBlue = static_cast<int>(0x0000FF00u);
const int kGreen = static_cast<int>(0x00FF0000u);

// An LWO2 model of surfaces s0, s1, s2 and four triangles: a quad (polygon 0,
// surface 1) cut into (0, 1, 2) and (0, 2, 3), a triangle (0, 0, 2) of
// surface 1 (polygon 1), and a triangle (4, 5, 6) of surface 0 (polygon 2).
// One image, whose texture the colour layer gives surface 0.
struct ColourModel : ImportModel {
    ColourModel() : ImportModel(true) {
        surfaces(3);
        for (const char* name : {"s0", "s1", "s2"}) model.surfaceNames->addLast(String(name));
        model.imagePaths->addLast(String("data/texturer/wood.rgb"));
        model.addTextureLayer(String("COLR"));
        model.setUpTextureSurfaces();
        model.surfaceImages->getObject(0)->setInt(0, 0);
        IntArrayList* colours = first(model.polygonColour);
        colours->setInt(0x11223300, 0);
        colours->setInt(0x44556600, 1);
        model.vertexX = floatList(std::vector<float>(7, 0.0f));
        model.corner1 = intList({0, 0, 0, 4});
        model.corner2 = intList({1, 2, 0, 5});
        model.corner3 = intList({2, 3, 2, 6});
        model.textureIndex = intList({1, 1, 1, 0});
        model.polygonSurface = intList({0, 0, 1, 2});
    }
    // A colour map of (point, colour) entries, named name.
    void colourMap(const char* name, const std::vector<std::pair<int, int> >& entries) {
        std::vector<int> points, colours;
        for (const auto& e : entries) {
            points.push_back(e.first);
            colours.push_back(e.second);
        }
        first(model.vmapNames)->addLast(String(name));
        first(model.vmapColours1)->addLast(intList(colours), String(name));
        first(model.vmapColours2)->addLast(intList(points), String(name));
    }
    std::vector<int> corners(ObjectLinkedList<IntArrayList>* list) { return intsOf(first(list)); }
};

}  // namespace

TEST(MapColours, TexturedSurfacesHaveNoColourTheOthersTheirOwn) {
    ColourModel m;
    LwoLoader& model = m.model;
    // Triangle 3 is of surface 0, textured; the others of surface 1.
    model.calcColour(String("COLR"));
    EXPECT_EQ(m.corners(model.colourMapRed), (std::vector<int>{0x44556600, 0x44556600, 0x44556600, -1}));
    EXPECT_EQ(m.corners(model.colourMapBlue), m.corners(model.colourMapRed));
    EXPECT_TRUE(*model.colourMapGreen->head->name == "COLR");

    // A surface number past the layer's surfaces has no image.
    model.textureIndex->setInt(9, 0);
    model.calcColour(String("COLR"));
    EXPECT_EQ(m.corners(model.colourMapRed)[0], -1);

    // A layer that does not exist, or no layers: no colour at all.
    model.calcColour(String("BUMP"));
    EXPECT_EQ(m.corners(model.colourMapRed), (std::vector<int>(4, -1)));
    delete model.layerNames;
    model.layerNames = nullptr;
    model.calcColour(String("COLR"));
    EXPECT_EQ(m.corners(model.colourMapGreen), (std::vector<int>(4, -1)));
}

TEST(MapColours, ColourMapsReachTheSurfacesThatNameOne) {
    ColourModel m;
    LwoLoader& model = m.model;
    first(model.surfaceVertexColours)->setString("Paint", 1);
    m.colourMap("first", {{0, kRed}, {2, kGreen}});
    // A later map wins where both colour a corner.
    m.colourMap("second", {{0, kBlue}, {99, kRed}});
    model.calcColour(String("COLR"));
    EXPECT_EQ(m.corners(model.colourMapRed), (std::vector<int>{kBlue, kBlue, kBlue, -1}));
    EXPECT_EQ(m.corners(model.colourMapGreen), (std::vector<int>{0x44556600, kGreen, kBlue, -1}));
    EXPECT_EQ(m.corners(model.colourMapBlue), (std::vector<int>{kGreen, 0x44556600, kGreen, -1}));
}

TEST(MapColours, NamedColourMapsColourTheSurfaceAfterTheUnderscore) {
    ColourModel m;
    LwoLoader& model = m.model;
    m.colourMap("vc", {{4, kRed}});
    m.colourMap("vc_", {{4, kRed}});
    m.colourMap("vc_s1", {{0, kRed}, {2, kGreen}});
    m.colourMap("paint_s1", {{2, kBlue}});
    model.calcColour(String("COLR"));
    model.calcVMAP(String());
    // An entry colours only the first corner that is its point.
    EXPECT_EQ(m.corners(model.colourMapRed), (std::vector<int>{kRed, kRed, kRed, -1}));
    EXPECT_EQ(m.corners(model.colourMapGreen), (std::vector<int>{0x44556600, kBlue, 0x44556600, -1}));
    EXPECT_EQ(m.corners(model.colourMapBlue), (std::vector<int>{kBlue, 0x44556600, kBlue, -1}));

    // A surface number without a name reads as "0".
    model.textureIndex->setInt(7, 3);
    m.colourMap("x_0", {{6, kGreen}});
    model.calcVMAP(String());
    EXPECT_EQ(m.corners(model.colourMapBlue)[3], kGreen);
}

TEST(MapColours, PerPolygonColoursReachEveryTriangleOfTheirPolygon) {
    ColourModel m;
    LwoLoader& model = m.model;
    first(model.rgbVmadNames)->addLast(String("spots"));
    first(model.rgbVmadInts1)->addLast(intList({kRed, kGreen, kBlue}), String("spots"));
    first(model.rgbVmadInts2)->addLast(intList({2, 0, 6}), String("spots"));
    first(model.rgbVmadInts3)->addLast(intList({0, 1, 2}), String("spots"));
    model.calcColour(String("COLR"));
    model.calcRGBVMAD();
    // Point 2 of polygon 0 is the third corner of its first triangle and the
    // second of the other; point 0 of polygon 1 is its first corner.
    EXPECT_EQ(m.corners(model.colourMapRed), (std::vector<int>{0x44556600, 0x44556600, kGreen, -1}));
    EXPECT_EQ(m.corners(model.colourMapGreen), (std::vector<int>{0x44556600, kRed, 0x44556600, -1}));
    EXPECT_EQ(m.corners(model.colourMapBlue), (std::vector<int>{kRed, 0x44556600, 0x44556600, kBlue}));
}

class PolygonUvMaps : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        char* here = getcwd(nullptr, 0);
        previous = here;
        free(here);
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(chdir(previous.c_str()), 0);
        TempDirTest::TearDown();
    }
    std::string previous;
};

TEST_F(PolygonUvMaps, OverwriteTheCornersOfTheirPolygonAndNoteTheirNames) {
    ColourModel m;
    LwoLoader& model = m.model;
    model.calcTextureMapping();
    for (const char* name : {"uvA", "uvB"}) {
        first(model.vmadNames)->addLast(String(name));
        first(model.vmadFloats1)->addLast(floatList({0.5f, 0.125f}), String(name));
        first(model.vmadFloats2)->addLast(floatList({0.25f, 1.5f}), String(name));
        first(model.vmadInts1)->addLast(intList({2, 4}), String(name));
        first(model.vmadInts2)->addLast(intList({0, 2}), String(name));
    }
    // No surface of the layer names a UV map: nothing happens.
    model.calcVMAD(String("COLR"));
    EXPECT_EQ(contents(path("Vmadishere.doc")), "");

    model.vertexMapNames->getObject(String("COLR"))->setString("uv", 2);
    model.calcVMAD(String("COLR"));
    model.calcVMAD(String("COLR"));
    EXPECT_EQ(contents(path("Vmadishere.doc")), "VMAD is here\nVMAD is here\n");
    EXPECT_EQ(contents(path("map.doc")), "uvA\nuvB\nuvA\nuvB\n");
    EXPECT_EQ(floatsOf(first(model.u3Layers)), (std::vector<float>{0.5f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(floatsOf(first(model.v3Layers)), (std::vector<float>{0.75f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(floatsOf(first(model.v2Layers)), (std::vector<float>{0.0f, 0.75f, 0.0f, 0.0f}));
    EXPECT_EQ(floatsOf(first(model.u1Layers)), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.125f}));
    EXPECT_EQ(floatsOf(first(model.v1Layers)), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.5f}));
}
