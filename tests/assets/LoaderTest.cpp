// The model-loading front: which path a name stands for, the key a model is
// kept under, and the engine it loads into.
#include <gtest/gtest.h>

#include "assets/Loader.h"
#include "assets/LwoLoader.h"
#include "engine/EngineFolder.h"

namespace {

const char kBox[] =
    "VertexList\nNumberOfPolygons: 1\nNumberOfVertices: 3\n"
    "Points1\nPoint1: 0 Point2: 1 Point3: 2\n"
    "Vertex1\nX: 0.0 Y: 0.0 Z: 0.0\nVertex2\nX: 1.0 Y: 0.0 Z: 0.0\nVertex3\nX: 0.0 Y: 1.0 Z: 0.0\n"
    "TextureSize 0\n"
    "Polygon1\nU1: 0 V1: 0 U2: 0 V2: 0 U3: 0 V3: 0 Colour: 255 Texture: -1\n";

class LoaderTest : public EngineFolderTest {
protected:
    std::vector<std::string> modelNames() { return keysOf(engine3d->lwoList); }
};

// One engine, calls in order: the result, the keys afterwards and the load
// state of the model just added (-2: none added).
TEST_F(LoaderTest, NamesPathsAndKeysInOrder) {
    write("data/object/vertexe/box.vertexe", kBox);
    makeEngine();
    Loader loader;
    struct Step {
        const char* name;
        int result;
        std::vector<std::string> keys;
        int loadState;
    } steps[] = {
        {"box", 1, {"box"}, 2},
        {"box", 0, {"box"}, -2},
        // A path is looked up under its model name: the model is found.
        {"data/object/box.lwo", 0, {"box"}, -2},
        // Only "lwo" exactly is an extension: this is data/object/box.LWO.lwo.
        {"box.LWO", 1, {"box", "box.LWO"}, 0},
        // data/object/sub/box.lwo is kept under its model name box, so it is
        // found again instead of piling up copies.
        {"sub/box", 0, {"box", "box.LWO"}, -2},
        {"sub/box", 0, {"box", "box.LWO"}, -2},
        // Leaving the model folder is refused, and so is an absolute path.
        {"../box", 0, {"box", "box.LWO"}, -2},
        {"data/object/../../box.lwo", 0, {"box", "box.LWO"}, -2},
        {"/data/object/box2.lwo", 0, {"box", "box.LWO"}, -2},
        {"\\data\\object\\box2.lwo", 0, {"box", "box.LWO"}, -2},
        // A path without a folder is a file of the working folder, named by
        // its file name (its caches lie in the working folder).
        {"other.lwo", 1, {"box", "box.LWO", "other"}, 0},
        {"other.lwo", 0, {"box", "box.LWO", "other"}, -2},
        // A name that ends in a separator names no model: nothing is loaded.
        {"sub/", 0, {"box", "box.LWO", "other"}, -2},
        {"data/object/sub/", 0, {"box", "box.LWO", "other"}, -2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        int before = engine3d->lwoList->count;
        EXPECT_EQ(loader.lwoLoad(String(step.name)), step.result);
        EXPECT_EQ(modelNames(), step.keys);
        if (step.loadState != -2) {
            ASSERT_EQ(engine3d->lwoList->count, before + 1);
            EXPECT_EQ(engine3d->lwoList->getObject(before)->modelLoadState, step.loadState);
        }
    }
}

// The one test of a name from a data file that becomes a path: absolute in
// any form, or with a ".." component between separators of either kind.
TEST(LoaderNames, WhichNamesLeaveTheirFolder) {
    struct Case {
        const char* name;
        bool leaves;
    } cases[] = {
        {"/abs/x", true},     {"\\abs\\x", true}, {"/", true},         {"C:\\x", true},    {"c:/x", true},
        {"a/../../x", true},  {"..\\x", true},    {"..", true},        {"a\\..", true},    {"x/..\\y", true},
        {"sub/x", false},     {"x", false},       {"C:x", false},      {"1:/x", false},    {"..x/y", false},
        {"x../y", false},     {"...", false},     {"./x", false},      {"a//b", false},    {"data/object/.", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Loader::leavesItsFolder(String(c.name)), c.leaves) << c.name;
    EXPECT_FALSE(Loader::leavesItsFolder(String()));
}

TEST_F(LoaderTest, EveryModeLoadsAlike) {
    write("data/object/vertexe/box.vertexe", kBox);
    write("data/object/vertexe/crate.vertexe", kBox);
    write("data/object/vertexe/arm.vertexe", kBox);
    makeEngine();
    Loader loader;
    EXPECT_EQ(loader.lwoLoadAndSaveCollision(String("box")), 1);
    EXPECT_EQ(loader.lwoLoadAndSaveAscii(String("crate")), 1);
    EXPECT_EQ(loader.lwoLoad(String("arm"), 2), 1);
    EXPECT_EQ(modelNames(), (std::vector<std::string>{"box", "crate", "arm"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engine3d->lwoList->getObject(i)->modelLoadState, 2);
}

// Models go to the engine getInstance returns, never to another one: an
// engine that is not in engine3d gets nothing, and an engine missing a list
// answers -1.
TEST_F(LoaderTest, LoadsIntoTheInstanceOnly) {
    write("data/object/vertexe/box.vertexe", kBox);
    Engine3d other(640, 480, false);
    Loader loader;
    EXPECT_EQ(loader.lwoLoad(String("box")), -1);  // the instance made now has no lists
    EXPECT_EQ(other.lwoList->count, 0);
    delete engine3d;

    makeEngine();
    ObjectLinkedList<SGI>* second = engine3d->secondTextureList;
    engine3d->secondTextureList = nullptr;
    EXPECT_EQ(loader.lwoLoad(String("box")), -1);
    engine3d->secondTextureList = second;
    EXPECT_EQ(loader.lwoLoad(String("box")), 1);
    EXPECT_EQ(other.lwoList->count, 0);
    EXPECT_EQ(engine3d->lwoList->count, 1);
}

TEST_F(LoaderTest, BumpConversionTouchesNoList) {
    Loader loader;
    EXPECT_EQ(loader.lwoConvertBinToBump(String("box")), 1);  // engine without lists
    delete engine3d;
    makeEngine();
    EXPECT_EQ(loader.lwoConvertBinToBump(String("box")), 1);
    EXPECT_EQ(engine3d->lwoList->count, 0);
    EXPECT_EQ(engine3d->textureList->count, 1);
}

}  // namespace
