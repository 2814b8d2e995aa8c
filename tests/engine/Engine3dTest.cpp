// The engine object: what construction leaves, the instance access, the
// font images and the frame-rate field.
#include <gtest/gtest.h>

#include "EngineFolder.h"
#include "assets/Loader.h"
#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "items/Object3d.h"
#include "render/ScreenHandler.h"
#include "scenes/Scene3d.h"

namespace {

class Engine3dTest : public EngineFolderTest {};

// Every list exists; textureList holds only "NULL" (an empty texture) and
// fontImageList only "0"; the rest is empty or zero. The arguments change
// nothing, and a font file, when there is one, is loaded under "0".
TEST_F(Engine3dTest, ConstructionLeavesTheSameStateWhateverTheArguments) {
    struct Case {
        int width, height;
        bool full;
        bool fontFile;
    } cases[] = {{640, 480, false, false}, {0, 0, true, false}, {-1, 99999, true, true}, {640, 480, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.fontFile ? " font" : ""));
        if (c.fontFile) writeCoordinateFont();
        Engine3d engine(c.width, c.height, c.full);

        ASSERT_NE(engine.textureList, nullptr);
        EXPECT_EQ(keysOf(engine.textureList), std::vector<std::string>{"NULL"});
        SGI* placeholder = engine.textureList->getObject(String("NULL"));
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->getBuffer(), nullptr);
        EXPECT_EQ(placeholder->residencyState, 0);

        ASSERT_NE(engine.fontImageList, nullptr);
        EXPECT_EQ(keysOf(engine.fontImageList), std::vector<std::string>{"0"});
        SGI* font = engine.fontImageList->getObject(0);
        EXPECT_EQ(text(font->getInternFileName()), "data/texturerbin/tahoma3.rgb");
        EXPECT_EQ(font->getBuffer() != nullptr, c.fontFile);
        EXPECT_EQ(font->getWidth(), c.fontFile ? 256 : 0);

        for (auto* list : {engine.secondTextureList, engine.backgroundPictureList}) {
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->count, 0);
        }
        ASSERT_NE(engine.lwoList, nullptr);
        EXPECT_EQ(engine.lwoList->count, 0);
        ASSERT_NE(engine.object3dList, nullptr);
        EXPECT_EQ(engine.object3dList->count, 0);
        ASSERT_NE(engine.sceneList, nullptr);
        EXPECT_EQ(engine.sceneList->count, 0);
        EXPECT_NE(engine.screenHandler, nullptr);
        EXPECT_EQ(engine.activeSceneList.count, 0);
        EXPECT_EQ(engine.textureUsedSnapshot.count, 0);
        EXPECT_EQ(engine.lwoUsedSnapshot.count, 0);
        EXPECT_EQ(engine.numberOfLights, 0);
        EXPECT_EQ(engine.getFps(), 0.0f);
    }
}

TEST_F(Engine3dTest, DefaultEngineHasNoListsAndLoadsNoFont) {
    writeCoordinateFont();
    Engine3d engine;
    EXPECT_EQ(engine.lwoList, nullptr);
    EXPECT_EQ(engine.textureList, nullptr);
    EXPECT_EQ(engine.secondTextureList, nullptr);
    EXPECT_EQ(engine.backgroundPictureList, nullptr);
    EXPECT_EQ(engine.fontImageList, nullptr);
    EXPECT_EQ(engine.screenHandler, nullptr);
    EXPECT_EQ(engine.object3dList, nullptr);
    EXPECT_EQ(engine.sceneList, nullptr);
    engine.loadFontImages();  // nothing to append to
    EXPECT_EQ(engine.fontImageList, nullptr);
}

// Before the shell's engine exists getInstance makes one without lists,
// through which no model loads; once the shell's engine is in engine3d it
// is returned; deleting it clears engine3d, so nothing gets a freed engine.
TEST_F(Engine3dTest, GetInstanceBeforeAndAfterTheShellsEngine) {
    ASSERT_EQ(engine3d, nullptr);
    Engine3d* early = Engine3d::getInstance();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early, engine3d);
    EXPECT_EQ(Engine3d::getInstance(), early);
    EXPECT_EQ(early->lwoList, nullptr);
    Loader loader;
    EXPECT_EQ(loader.lwoLoad(String("box")), -1);

    delete early;
    EXPECT_EQ(engine3d, nullptr);

    Engine3d* shell = makeEngine();
    EXPECT_EQ(Engine3d::getInstance(), shell);
    EXPECT_EQ(Engine3d::getInstance(), shell);
    delete shell;
    EXPECT_EQ(engine3d, nullptr);

    // An engine that is not the instance leaves engine3d alone.
    Engine3d* kept = makeEngine();
    delete new Engine3d(1, 2, false);
    EXPECT_EQ(engine3d, kept);
}

TEST_F(Engine3dTest, EveryFontImageCallAppendsUnderTheNextPosition) {
    writeCoordinateFont();
    Engine3d engine(640, 480, false);
    engine.loadFontImages();
    engine.loadFontImages();
    EXPECT_EQ(keysOf(engine.fontImageList), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_NE(engine.fontImageList->getObject(String("0"))->getBuffer(), nullptr);
}

TEST_F(Engine3dTest, FrameRateAndTheMembersThatDoNothing) {
    Engine3d engine(640, 480, false);
    engine.setFps(25.0f);
    EXPECT_EQ(engine.getFps(), 25.0f);
    engine.setupVertexShader();
    engine.setup3dRender();
    engine.clearScreen();
    engine.clear();
    engine.createFont(String("a"), String("b"), 1, 2);
    engine.setCamera(String("a"), String("b"), String("c"), String("d"));
    engine.lwoConvertBinToBump(String("box"));
    engine.beginScene();
    engine.endScene();
    engine.setPresent(String("x"));
    EXPECT_EQ(engine.textureList->count, 1);
    EXPECT_EQ(engine.fontImageList->count, 1);
    EXPECT_EQ(engine.lwoList->count, 0);
    EXPECT_EQ(engine.sceneList->count, 0);
    EXPECT_EQ(engine.getFps(), 25.0f);
}

}  // namespace
