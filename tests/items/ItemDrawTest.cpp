#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "DrawScene.h"
#include "items/MapperChoice.h"
#include "items/Object3d.h"
#include "render/TColourMapareFLow.h"
#include "render/TGMapareFLow.h"
#include "render/TGMapareFMedium.h"
#include "render/TMapareFLow.h"
#include "render/TUVGMapareFLow.h"
#include "render/TUVGMapareFMedium.h"
#include "render/TUVGRGBMapareFLow.h"

namespace {

using drawtest::OneTriangle;

// ---- The choice of mapper ----

struct ChoiceCase {
    bool transparent;
    bool textured;
    int lightOption;
    int precision;
    const char* mapper;  // null: nothing drawn
    int channels;
    int type;
};

TEST(MapperChoice, TableGivesTheMapperAndTheClipOfEveryKindOfPolygon) {
    const ChoiceCase cases[] = {
        {false, false, 0, 0, "TColourMapareFLow", 0, 4},
        {false, false, 0, 1, "TColourMapareFMedium", 0, 4},
        {false, false, 1, 0, "TGMapareFLow", 1, 3},
        {false, false, 1, 1, "TGMapareFMedium", 1, 3},
        {false, false, 2, 0, "TGRGBMapareFLow", 3, 1},
        {false, false, 2, 1, "TGRGBMapareFMedium", 3, 1},
        {false, true, 0, 0, "TMapareFLow", 2, -1},
        {false, true, 0, 1, "TMapareFMedium", 2, -1},
        {false, true, 1, 0, "TUVGMapareFLow", 3, 2},
        {false, true, 1, 1, "TUVGMapareFMedium", 3, 2},
        {false, true, 2, 0, "TUVGRGBMapareFLow", 5, 5},
        {false, true, 2, 1, "TUVGRGBMapareFMedium", 5, 5},
        // Opaque items outside the precisions and light options draw nothing.
        {false, true, 0, 2, nullptr, 0, 0},
        {false, false, 1, -1, nullptr, 0, 0},
        {false, true, 3, 1, nullptr, 0, 0},
        {false, false, -1, 0, nullptr, 0, 0},
        // Transparent items: textured polygons always through the transparent
        // mapper, untextured ones never.
        {true, true, 0, 0, "TTMapareFMedium", 2, -1},
        {true, true, 2, 1, "TTMapareFMedium", 2, -1},
        {true, true, 3, 5, "TTMapareFMedium", 2, -1},
        {true, false, 0, 1, nullptr, 0, 0},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(std::string(c.transparent ? "transparent " : "opaque ") + (c.textured ? "textured " : "plain ") +
                     std::to_string(c.lightOption) + " " + std::to_string(c.precision));
        MapperChoice::Choice choice = MapperChoice::choose(c.transparent, c.textured, c.lightOption, c.precision);
        if (c.mapper == nullptr) {
            EXPECT_EQ(choice.row, nullptr);
            EXPECT_EQ(choice.mapper, nullptr);
            continue;
        }
        ASSERT_NE(choice.mapper, nullptr);
        EXPECT_STREQ(choice.mapper->name, c.mapper);
        EXPECT_EQ(choice.row->channels, c.channels);
        EXPECT_EQ(choice.row->type, c.type);
        // The plain textured mappers take the projected u and v, the others
        // their clipped record.
        EXPECT_EQ(choice.row->channelFetch, c.channels != 2);
    }
}

TEST(MapperChoice, FlatColourIsBuiltFromTheColourBytes) {
    EXPECT_EQ(MapperChoice::flatColourOf(0x123456), 0x123456u);
    EXPECT_EQ(MapperChoice::flatColourOf(static_cast<int>(0xff123456u)), 0x123456u);
}

// ---- One triangle through every row of the table ----

// Points the mapper of that class name at buffers; false for a name that is
// not one of the fifteen.
bool attachNamed(const char* mapper, MapperBuffers& buffers) {
    struct Entry {
        const char* name;
        void (*attach)(MapperBuffers&);
    };
#define ENTRY(M) {#M, [](MapperBuffers& b) { b.attach(*M::getInstance()); }}
    static const Entry entries[] = {
        ENTRY(TMapare),           ENTRY(TMapareFLow),          ENTRY(TMapareFMedium),
        ENTRY(TTMapareFMedium),   ENTRY(TTransparentMapare),   ENTRY(TGRGBMapareFMedium),
        ENTRY(TGMapareFMedium),   ENTRY(TColourMapareFMedium), ENTRY(TUVGMapareFMedium),
        ENTRY(TUVGRGBMapareFMedium), ENTRY(TGRGBMapareFLow),   ENTRY(TGMapareFLow),
        ENTRY(TColourMapareFLow), ENTRY(TUVGMapareFLow),       ENTRY(TUVGRGBMapareFLow),
    };
#undef ENTRY
    for (const Entry& e : entries) {
        if (std::strcmp(e.name, mapper) == 0) {
            e.attach(buffers);
            return true;
        }
    }
    return false;
}

// Draws the scene's item with every mapper but the one named drawing into
// decoy, so that whatever reaches the scene's buffers came through it.
void drawOnlyThrough(OneTriangle& scene, MapperBuffers& decoy, const char* mapper) {
    drawtest::attachRenderer(decoy);
    ASSERT_TRUE(attachNamed(mapper, scene.buffers)) << mapper;
    scene.item->startSplineOrLinearHandler();
    scene.item->mulTheMatrisTogetherForObjectAndBones();
    scene.item->addCamera(scene.camera.get());
    scene.item->draw3dAcc(&scene.lights, 0.0f, 0.0f, 0.0f);
}

// Picture depths no mapper wrote.
long untouchedDepths(MapperBuffers& buffers) {
    const float* depth = buffers.depth();
    return std::count(depth, depth + buffers.width * buffers.height, MapperBuffers::kClear);
}

struct RowCase {
    bool textured;
    int lightOption;
    const char* mappers[2];  // precision 0, precision 1
    unsigned int expected;   // the centre pixel, each channel within tolerance
    int tolerance;
};

TEST(ItemDraw, EveryRowDrawsTheTriangleThroughItsMapperAtBothPrecisions) {
    const RowCase rows[] = {
        {false, 0, {"TColourMapareFLow", "TColourMapareFMedium"}, drawtest::kPolygonColour, 0},
        // Intensity 1 times (polygon colour + light colour 1).
        {false, 1, {"TGMapareFLow", "TGMapareFMedium"}, 0x133557, 1},
        // Polygon colour times white light.
        {false, 2, {"TGRGBMapareFLow", "TGRGBMapareFMedium"}, drawtest::kPolygonColour, 1},
        {true, 0, {"TMapareFLow", "TMapareFMedium"}, drawtest::kTexel, 0},
        {true, 1, {"TUVGMapareFLow", "TUVGMapareFMedium"}, drawtest::kTexel, 1},
        {true, 2, {"TUVGRGBMapareFLow", "TUVGRGBMapareFMedium"}, drawtest::kTexel, 1},
    };
    for (const RowCase& row : rows) {
        for (int precision = 0; precision <= 1; ++precision) {
            SCOPED_TRACE(row.mappers[precision]);
            OneTriangle scene(row.textured);
            MapperBuffers decoy(OneTriangle::kSize, OneTriangle::kSize);
            scene.item->lightOptionType = row.lightOption;
            scene.item->precisionTMap = precision;
            drawOnlyThrough(scene, decoy, row.mappers[precision]);
            EXPECT_LE(drawtest::channelDistance(scene.centre(), row.expected), row.tolerance)
                << std::hex << scene.centre();
            EXPECT_LT(scene.centreDepth(), MapperBuffers::kClear);
            EXPECT_TRUE(scene.buffers.guardsIntact());
            EXPECT_EQ(untouchedDepths(decoy), OneTriangle::kSize * OneTriangle::kSize) << "another mapper drew";
        }
    }
}

TEST(ItemDraw, MappersGetThePolygonColourAndTheTextureSize) {
    OneTriangle flat;
    flat.draw();
    EXPECT_EQ(TColourMapareFLow::getInstance()->flatColour, drawtest::kPolygonColour);

    OneTriangle shaded;
    shaded.item->lightOptionType = 1;
    shaded.item->precisionTMap = 1;
    shaded.draw();
    const float* colour = TGMapareFMedium::getInstance()->polygonColour;
    EXPECT_EQ(colour[0], 18.0f);
    EXPECT_EQ(colour[1], 52.0f);
    EXPECT_EQ(colour[2], 86.0f);

    OneTriangle textured(true);
    textured.textures.removeAllObjects();
    textured.textures.addLast(drawtest::solidTexture(8, 2, drawtest::kTexel), String("wide"));
    for (int option = 0; option <= 2; ++option) {
        textured.item->lightOptionType = option;
        textured.draw();
    }
    EXPECT_EQ(TMapareFLow::getInstance()->textureWidth, 8);
    EXPECT_EQ(TMapareFLow::getInstance()->textureHeight, 2);
    EXPECT_EQ(TUVGMapareFLow::getInstance()->textureWidth, 8);
    EXPECT_EQ(TUVGRGBMapareFLow::getInstance()->textureHeight, 2);
}

TEST(ItemDraw, NullObjectFlagIsNotConsulted) {
    OneTriangle scene;
    scene.item->nullObject = 1;
    scene.draw();
    EXPECT_EQ(scene.centre(), drawtest::kPolygonColour);
}

TEST(ItemDraw, PolygonsAtTheNearDepthOrBeyondTheFarDepthAreNotDrawn) {
    struct Case {
        float z;      // the flat triangle's depth: all three corners lie there
        float scale;  // large enough to cover pixels far away
        bool drawn;
    };
    // At the camera (z = nearZ = 0) nothing may be projected at all; at the
    // far depth (1060) and beyond nothing is clipped or projected.
    const Case cases[] = {{0.0f, 1.0f, false}, {1060.0f, 100.0f, false}, {5000.0f, 100.0f, false},
                          {0.001f, 0.02f, true}, {30.0f, 3.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        OneTriangle scene(true, c.scale, c.z);
        scene.draw();
        EXPECT_EQ(scene.drawnPixels() > 0, c.drawn);
        EXPECT_TRUE(scene.buffers.guardsIntact());
    }
}

TEST(ItemDraw, TransparentItemBlendsItsTexturedPolygonsWhateverItsSettings) {
    OneTriangle scene(true);
    scene.textures.removeAllObjects();
    scene.textures.addLast(drawtest::solidTexture(4, 4, 0xffffff), String("white"));
    scene.item->transparent = 1;
    scene.item->precisionTMap = 5;
    scene.item->lightOptionType = 3;
    MapperBuffers decoy(OneTriangle::kSize, OneTriangle::kSize);
    drawOnlyThrough(scene, decoy, "TTMapareFMedium");
    // White blended 30583/65536 over black.
    EXPECT_EQ(scene.centre(), 0x777777u);
    EXPECT_EQ(untouchedDepths(decoy), OneTriangle::kSize * OneTriangle::kSize);
}

TEST(ItemDraw, BackFacesAreDrawnOnlyForTransparentItems) {
    struct Case {
        bool transparent;
        bool textured;
        bool drawn;
    };
    const Case cases[] = {{false, true, false}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        OneTriangle scene(c.textured);
        scene.item->transparent = c.transparent ? 1 : 0;
        // Turned half round, the triangle shows the camera its back.
        scene.item->defaultHeading = 180.0f;
        scene.draw();
        EXPECT_EQ(scene.drawnPixels() > 0, c.drawn) << c.transparent << c.textured;
    }
}

TEST(ItemDraw, ScaleAndDrawFlagDecideWhetherAnythingIsDrawn) {
    struct Case {
        float scale;
        float z;  // near enough for a small triangle to cover pixels
        bool drawFlag;
        bool drawn;
    };
    const Case cases[] = {
        {0.01f, 0.1f, true, false}, {0.0101f, 0.101f, true, true}, {-1.0f, 10.0f, true, false},
        {1.0f, 10.0f, false, false}, {1.0f, 10.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " draw flag " << c.drawFlag);
        OneTriangle scene(false, c.scale, c.z);
        scene.item->currentMotion->drawFlag = c.drawFlag ? 1 : 0;
        scene.draw();
        EXPECT_EQ(scene.drawnPixels() > 0, c.drawn);
    }
}

TEST(ItemDraw, OpaqueItemOutsideThePrecisionsStillTransformsAndLights) {
    OneTriangle scene;
    scene.item->precisionTMap = 2;
    scene.item->lightOptionType = 1;
    scene.draw();
    EXPECT_EQ(scene.drawnPixels(), 0);
    EXPECT_FLOAT_EQ(scene.model.transformedZ->data[0], 10.0f);
    EXPECT_FLOAT_EQ(scene.model.intensity->data[0], 1.0f);
}

TEST(ItemDraw, LightOptionOneHandsTheFirstLightsColourToTheShadingMappers) {
    OneTriangle scene;
    scene.light->setDiffuseColour(0.25f, 0.5f, 0.75f);
    scene.item->lightOptionType = 1;
    scene.draw();
    EXPECT_FLOAT_EQ(TGMapareFLow::getInstance()->lightColour[1], 0.5f);
    EXPECT_FLOAT_EQ(TUVGMapareFMedium::getInstance()->lightColour[2], 0.75f);

    // Without lights the vertices are unlit and the colour is 0.
    ObjectLinkedList<LightObject> none;
    scene.draw(&none);
    EXPECT_FLOAT_EQ(TGMapareFLow::getInstance()->lightColour[0], 0.0f);
    EXPECT_FLOAT_EQ(scene.model.intensity->data[0], 0.0f);
}

TEST(ItemDraw, ProportionalAndNotProportionalPathsGiveTheSamePicture) {
    for (int option = 0; option <= 2; ++option) {
        SCOPED_TRACE(option);
        OneTriangle plain(true, 1.5f);
        OneTriangle proportional(true, 1.5f);
        proportional.item->currentMotion->proportional = 1;
        for (OneTriangle* scene : {&plain, &proportional}) {
            scene->item->lightOptionType = option;
            scene->draw();
        }
        EXPECT_EQ(proportional.item->proportional, 1);
        EXPECT_EQ(plain.item->proportional, 0);
        EXPECT_GT(plain.drawnPixels(), 0);
        EXPECT_TRUE(plain.buffers.sameAs(proportional.buffers));
    }
}

TEST(ItemDraw, ItemWithBonesDrawsItsDeformedVertices) {
    OneTriangle scene;
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    scene.giveItemTo(group, "triangle");
    scene.model.boneWeights->getObject(0)->clearBuffer(1.0f);
    // One bone resting behind the triangle and standing 3 units to the
    // right of its rest: it carries every vertex 3 units right.
    EngineObject3d* bone = group.addBoneObject(String("bone"), String("G"), drawtest::newItem(itemtest::kBone));
    bone->boneOwner = scene.item;
    bone->boneRestPositionZ = -5.0f;
    bone->boneRestLength = 1.0f;
    itemtest::giveMotion(bone, itemtest::standingMotion(itemtest::at(3, 0, -5)));
    group.correctParentName();
    group.createBones();
    ASSERT_NE(scene.item->boneMatrixList, nullptr);

    scene.groupFrame(group);
    // Row 32 of the triangle spans columns 23 to 41 at rest; 3 units at
    // depth 10 are 19.2 columns.
    const int row = OneTriangle::kSize - 1 - 32;
    EXPECT_EQ(scene.buffers.pixel(32, row), 0u);
    EXPECT_EQ(scene.buffers.pixel(50, row), drawtest::kPolygonColour);
}

TEST(ItemDraw, TransparentProportionalItemDrawsItsBackFacesFromThisFramesVertices) {
    OneTriangle scene(true);
    scene.item->currentMotion->proportional = 1;
    scene.item->transparent = 1;
    scene.item->defaultHeading = 180.0f;  // only its back shows
    scene.draw();
    EXPECT_EQ(scene.item->proportional, 1);
    // The facing test counted no use of its vertices, yet they were moved.
    EXPECT_NEAR(scene.model.transformedZ->data[0], 10.0f, 0.01f);  // 180 x 3.14/180 is not quite a half turn
    EXPECT_GT(scene.drawnPixels(), 0);
}

TEST(ItemDraw, ProportionalItemWithoutACameraIsDrawnAsNotProportional) {
    OneTriangle scene(true);
    scene.item->currentMotion->proportional = 1;
    scene.item->startSplineOrLinearHandler();
    scene.item->mulTheMatrisTogetherForObjectAndBones();
    // Camera space as a camera at the origin would give it, but no camera.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) scene.item->cameraMatrix[r][c] = scene.item->worldMatrix[r][c];
    ASSERT_EQ(scene.item->camera, nullptr);
    scene.item->draw3dAcc(&scene.lights, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(scene.centre(), drawtest::kTexel);
}

// ---- What a broken scene or model must not do ----

TEST(ItemDraw, PolygonsWithoutATextureToReadAreNotDrawn) {
    // A texture index beyond the list, one below -1, and a texture that has
    // a size but no pixels.
    for (int index : {7, -2, 1}) {
        SCOPED_TRACE(index);
        OneTriangle scene(true);
        scene.textures.addLast(new SGI(nullptr, 8, 8, 0), String("no pixels"));
        scene.model.textureIndex->data[0] = index;
        for (int option = 0; option <= 2; ++option) {
            scene.item->lightOptionType = option;
            scene.draw();
        }
        scene.item->transparent = 1;
        scene.draw();
        EXPECT_EQ(scene.drawnPixels(), 0);
    }
}

TEST(ItemDraw, ShadedItemWithoutLightsDrawsUnlit) {
    for (int option = 1; option <= 2; ++option) {
        SCOPED_TRACE(option);
        OneTriangle empty;
        OneTriangle missing;
        ObjectLinkedList<LightObject> none;
        empty.item->lightOptionType = option;
        missing.item->lightOptionType = option;
        empty.draw(&none);
        missing.draw(nullptr);
        // Black, but drawn: the depth hides what lies behind.
        EXPECT_EQ(empty.centre(), 0u);
        EXPECT_LT(empty.centreDepth(), MapperBuffers::kClear);
        EXPECT_TRUE(empty.buffers.sameAs(missing.buffers));
    }
}

TEST(ItemDraw, ItemWithoutMotionOrModelIsSkipped) {
    OneTriangle noMotion;
    noMotion.item->currentMotion = nullptr;  // still held by the motion list
    noMotion.item->draw3dAcc(&noMotion.lights, 0, 0, 0);
    EXPECT_EQ(noMotion.drawnPixels(), 0);

    OneTriangle notLoaded;
    notLoaded.model.modelLoadState = 1;
    notLoaded.draw();
    EXPECT_EQ(notLoaded.drawnPixels(), 0);
}

TEST(ItemDraw, ModelWhoseListsFallShortDrawsOnlyWhatTheyCover) {
    // Colours for no polygon, and no intensities: the plain and the shaded
    // rows have nothing to read, while the textured row needs neither.
    OneTriangle scene(false);
    scene.model.polygonColour->getObject(0)->size = 0;
    scene.draw();
    EXPECT_EQ(scene.drawnPixels(), 0);

    OneTriangle textured(true);
    textured.model.intensity->size = 0;
    textured.item->lightOptionType = 1;
    textured.draw();
    EXPECT_EQ(textured.drawnPixels(), 0);
    textured.item->lightOptionType = 0;
    textured.draw();
    EXPECT_EQ(textured.centre(), drawtest::kTexel);
}

// ---- The proportional check ----

// Three groups whose roots hang one under the other: item under inner under
// outer, every motion proportional.
class ProportionalChain {
public:
    itemtest::SceneGroups scene;
    EngineObject3d* outer = scene.addGroupRoot("outer", itemtest::kObject, itemtest::Pose());
    EngineObject3d* inner = scene.addGroupRoot("inner", itemtest::kObject, itemtest::Pose(), 1);
    EngineObject3d* item = scene.addGroupRoot("item", itemtest::kObject, itemtest::Pose(), 2);
    SplineOrLinearHandler* motions[3] = {outer->currentMotion, inner->currentMotion, item->currentMotion};

    ProportionalChain() {
        for (SplineOrLinearHandler* m : motions) m->proportional = 1;
    }
    // The cases below take motions and roots away; they stay in the items'
    // motion lists and the groups, so put them back for the owners.
    ~ProportionalChain() {
        EngineObject3d* roots[3] = {outer, inner, item};
        for (int i = 0; i < 3; ++i) {
            roots[i]->currentMotion = motions[i];
            scene.group(i)->root = roots[i];
        }
    }
    bool check() { return item->checkProportional(&scene.groups); }
};

TEST(ItemDraw, ProportionalCheckFollowsTheGroupRootsAndStopsOnAnythingMissing) {
    EXPECT_TRUE(ProportionalChain().check());

    struct Case {
        const char* what;
        void (*change)(ProportionalChain&);
    };
    const Case cases[] = {
        {"own scale", [](ProportionalChain& c) { c.item->currentMotion->proportional = 0; }},
        {"outer root's scale", [](ProportionalChain& c) { c.outer->currentMotion->proportional = 0; }},
        {"no own motion", [](ProportionalChain& c) { c.item->currentMotion = nullptr; }},
        {"group index past the groups", [](ProportionalChain& c) { c.item->currentMotion->parentGroupIndex = 9; }},
        {"group index 0", [](ProportionalChain& c) { c.item->currentMotion->parentGroupIndex = 0; }},
        {"group without root", [](ProportionalChain& c) { c.scene.group(1)->root = nullptr; }},
        {"root without motion", [](ProportionalChain& c) { c.inner->currentMotion = nullptr; }},
        {"groups in a circle", [](ProportionalChain& c) { c.outer->currentMotion->parentGroupIndex = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProportionalChain chain;
        c.change(chain);
        EXPECT_FALSE(chain.check());
    }
}

TEST(ItemDraw, ProportionalResultIsKeptUntilTheItemIsReset) {
    OneTriangle scene;
    scene.item->currentMotion->proportional = 1;
    scene.draw();
    EXPECT_EQ(scene.item->proportionalChecked, 1);
    EXPECT_EQ(scene.item->proportional, 1);
    scene.item->currentMotion->proportional = 0;
    scene.draw();
    EXPECT_EQ(scene.item->proportional, 1);
}

}  // namespace
