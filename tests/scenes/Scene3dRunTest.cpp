// The frame run of a scene: whole frames of a small scene driven through the
// engine, the clock, the buffers and their clearing, the text and the fire.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "assets/SGI.h"
#include "engine/EngineFolder.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "render/Fire.h"
#include "render/TMapareFLow.h"
#include "render/TUVGRGBMapareFLow.h"
#include "scenes/Scene3d.h"

namespace {

const int kBackground = 0x0A141E;
const int kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
const float kClearDepth = 2621440.0f;

class Scene3dRunTest : public EngineFolderTest {
protected:
    // The quad scene registered as "quad" and started at 640 x 480 as the
    // shell starts a scene, drawn without shading at low precision over the
    // background (10, 20, 30).
    Scene3d* startQuad(bool clear) {
        placeQuadScene();
        makeEngine();
        String quad("quad");
        engine3d->addSceneSoftware(quad, quad);
        engine3d->setSceneLightOptionType(quad, 0);
        engine3d->setPrecisionTMap(quad, quad, 0);
        engine3d->setBackGroundColour(quad, 10, 20, 30);
        engine3d->setClearBackBufferWithColour(quad, clear);
        engine3d->setViewPort(quad, 0, 0, 640, 480);
        engine3d->setScene(quad);
        return engine3d->getScene(quad);
    }

    // A software scene of the engine read from a file without content, view
    // port w x h.
    Scene3d* emptyScene(int w, int h) {
        if (engine3d == nullptr) makeEngine();
        placeEmptySceneFile();
        engine3d->addSceneSoftware(String("empty"), String("empty"));
        engine3d->setViewPort(String("empty"), 0, 0, w, h);
        return engine3d->getScene(String("empty"));
    }

    // A scene file that reads whole and holds no item.
    void placeEmptySceneFile() { write("data/Scene/empty.lws", "LWSC\n1\n\n"); }

    static int pixel(Scene3d* scene, int x, int y) { return scene->frameBuffer[y * scene->bufferWidth + x]; }
    static float depth(Scene3d* scene, int x, int y) { return scene->depthBuffer[y * scene->bufferWidth + x]; }

    static void runFrames(int n) {
        for (int i = 0; i < n; ++i) engine3d->run(1.0f);
    }
};

// Screen position (x, y from the top) of each quarter at frame 0, and
// where the square has moved by frame 10 (2 units right: 128 pixels).
TEST_F(Scene3dRunTest, QuadSceneShowsKnownPixelsAtKnownFrames) {
    Scene3d* scene = startQuad(true);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->currentCamera, nullptr);
    EXPECT_EQ(engine3d->secondTextureList->count, 1);

    runFrames(1);  // frame 0
    EXPECT_EQ(engine3d->numberOfLights, 1);
    struct Probe {
        int x, y, colour;
    } frame0[] = {{250, 200, kRed},   {400, 200, kGreen},      {250, 300, kBlue},       {400, 300, kWhite},
                  {500, 200, kBackground}, {100, 100, kBackground}, {191, 240, kBackground}, {320, 340, kBackground}};
    for (const Probe& p : frame0) EXPECT_EQ(pixel(scene, p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(depth(scene, 250, 200), 65536.0f * 5.0f);
    EXPECT_EQ(depth(scene, 100, 100), kClearDepth);

    runFrames(10);  // frames 1 to 10
    Probe frame10[] = {{250, 200, kBackground}, {500, 200, kRed}, {600, 300, kWhite}, {420, 300, kBackground}};
    for (const Probe& p : frame10) EXPECT_EQ(pixel(scene, p.x, p.y), p.colour) << p.x << "," << p.y;
}

// With clearing off the square leaves a trail: what frame 0 drew stays
// where nothing drew over it since.
TEST_F(Scene3dRunTest, WithoutClearingEarlierFramesStayUnderTheNewOne) {
    Scene3d* scene = startQuad(false);
    runFrames(1);
    EXPECT_EQ(pixel(scene, 100, 100), 0);  // the buffers start zeroed
    EXPECT_EQ(pixel(scene, 250, 200), kRed);
    runFrames(10);
    EXPECT_EQ(pixel(scene, 250, 200), kRed);
    EXPECT_EQ(pixel(scene, 500, 200), kRed);
    EXPECT_EQ(depth(scene, 250, 200), kClearDepth);  // the depth buffer is cleared all the same

    engine3d->setClearBackBufferWithColour(String("quad"), true);
    runFrames(1);
    EXPECT_EQ(pixel(scene, 250, 200), kBackground);
}

// The fixture's preview frames 0 to 20 give a length of 20: the clock wraps
// at 19. Restarting the scene sets the clock back, not the turn counter.
TEST_F(Scene3dRunTest, SceneClockAndTurnCounterThroughTheEngine) {
    Scene3d* scene = startQuad(true);
    EXPECT_EQ(scene->sceneLength, 20.0f);
    struct Step {
        int frames;
        float time;
        int turns;
        bool nearEnd;
    } steps[] = {{1, 1.0f, 0, false}, {15, 16.0f, 0, false}, {1, 17.0f, 0, true}, {1, 18.0f, 0, true},
                 {1, 0.0f, 1, false}, {19, 0.0f, 2, false}};
    for (const Step& s : steps) {
        runFrames(s.frames);
        EXPECT_EQ(scene->sceneTime, s.time);
        EXPECT_EQ(engine3d->getSceneTurnCounter(String("quad")), s.turns);
        EXPECT_EQ(engine3d->checkEndOfScene(0), s.nearEnd);
    }
    runFrames(5);
    engine3d->setScene(String("quad"));
    EXPECT_EQ(scene->sceneTime, 0.0f);
    EXPECT_EQ(scene->turnCounter, 2);
}

// Placing a scene at a frame: setSceneFrame moves the scene clock and the
// groups there, so the next run draws that frame; preCalcScene evaluates
// the groups there without touching the clock or the picture; runOld draws
// without moving the scene clock.
TEST_F(Scene3dRunTest, PlacingTheSceneAtAFrame) {
    Scene3d* scene = startQuad(true);
    Object3d* square = scene->objectList->getObject(0);
    ASSERT_NE(square, nullptr);
    ASSERT_EQ(square->root->itemKind, 1);
    runFrames(1);
    EXPECT_EQ(square->root->worldMatrix[3][0], 0.0f);

    scene->setSceneFrame(10.0f);
    EXPECT_EQ(scene->sceneTime, 10.0f);
    runFrames(1);
    EXPECT_EQ(pixel(scene, 250, 200), kBackground);
    EXPECT_EQ(pixel(scene, 500, 200), kRed);
    EXPECT_EQ(scene->sceneTime, 11.0f);
    const float atTen = square->root->worldMatrix[3][0];
    EXPECT_GT(atTen, 1.0f);

    scene->setSceneFrame(0.0f);
    runFrames(1);
    scene->preCalcScene(10.0f);
    EXPECT_EQ(square->root->worldMatrix[3][0], atTen);
    EXPECT_EQ(scene->sceneTime, 1.0f);
    EXPECT_EQ(pixel(scene, 250, 200), kRed);  // nothing drawn
    EXPECT_EQ(pixel(scene, 500, 200), kBackground);

    scene->setSceneFrame(0.0f);
    scene->runOld(1.0f);
    EXPECT_EQ(pixel(scene, 250, 200), kRed);
    EXPECT_EQ(pixel(scene, 500, 200), kBackground);
    EXPECT_EQ(scene->sceneTime, 0.0f);
}

// One step at a time, whatever the scene holds: the clock wraps at most once
// per frame and keeps the overshoot. A scene without a camera (its file
// holds none, or is missing) advances too, so the shell leaves it after its
// length.
TEST_F(Scene3dRunTest, ClockTable) {
    struct Case {
        float start, step, length;
        float time;
        int turns;
    } cases[] = {{298.0f, 1.0f, 300.0f, 0.0f, 1},   {298.5f, 1.0f, 300.0f, 0.5f, 1},
                 {0.0f, 700.0f, 300.0f, 401.0f, 1}, {401.0f, 0.0f, 300.0f, 102.0f, 1},
                 {0.0f, 1.0f, 0.0f, 2.0f, 1},       {10.0f, 1.0f, 300.0f, 11.0f, 0}};
    Scene3d* scene = emptyScene(4, 3);
    ASSERT_EQ(scene->currentCamera, nullptr);
    for (const Case& c : cases) {
        scene->sceneTime = c.start;
        scene->sceneLength = c.length;
        scene->turnCounter = 0;
        scene->run(c.step);
        EXPECT_EQ(scene->sceneTime, c.time) << c.start << " + " << c.step;
        EXPECT_EQ(scene->turnCounter, c.turns) << c.start << " + " << c.step;
    }
    scene->sceneLength = 300.0f;
    scene->sceneTime = 297.0f;
    EXPECT_TRUE(scene->checkEndOfScene());
    scene->sceneTime = 296.9f;
    EXPECT_FALSE(scene->checkEndOfScene());

    // Every scene of a missing file has length 0 and turns at its first frame.
    engine3d->addSceneSoftware(String("gone"), String("gone"));
    engine3d->setViewPort(String("gone"), 0, 0, 4, 3);
    engine3d->setScene(String("gone"));
    engine3d->run(1.0f);
    EXPECT_EQ(engine3d->getSceneTurnCounter(String("gone")), 1);
}

// A scene with nothing read (its file missing, empty or refused) has nothing
// to show and takes no buffers and no screen fire; its frames still turn its
// clock. The mappers keep the buffers of the scene that ran before it.
TEST_F(Scene3dRunTest, SceneWithoutFileTakesNoBuffers) {
    Scene3d* quad = startQuad(true);
    runFrames(1);
    unsigned int* quadFrame = reinterpret_cast<unsigned int*>(quad->frameBuffer);
    write("data/Scene/blank.lws", "");
    for (const char* file : {"gone", "blank", "../gone"}) {
        String name(file);
        engine3d->addSceneSoftware(name, name);
        Scene3d* scene = engine3d->getScene(name);
        ASSERT_NE(scene, nullptr) << file;
        EXPECT_TRUE(scene->sceneFileMissing) << file;
        engine3d->setFire(name, 0, 80, 199, 8, 1, 1.0f, 640, 480);
        EXPECT_EQ(scene->fire, nullptr) << file;
        EXPECT_TRUE(scene->fireOn) << file;
        engine3d->initFrontText(name, String("fps"));
        engine3d->setViewPort(name, 0, 0, 640, 480);
        engine3d->setScene(name);
        runFrames(2);
        EXPECT_EQ(scene->frameBuffer, nullptr) << file;
        EXPECT_EQ(scene->depthBuffer, nullptr) << file;
        EXPECT_EQ(scene->bufferWidth, 0) << file;
        EXPECT_EQ(scene->turnCounter, 2) << file;
        EXPECT_EQ(scene->fire, nullptr) << file;
        EXPECT_EQ(TMapareFLow::getInstance()->frameBuffer, quadFrame) << file;
    }
    EXPECT_FALSE(quad->sceneFileMissing);
}

// Every fire draws from one random sequence, so a scene without a file,
// which makes no fire, still takes the draws its fire would have taken: at
// the warm-up, and at each step its frames gather time for. That holds when
// the fire is asked for after the scene was read and when it was asked for
// before (the fire then goes when the read fails). The draws that follow are
// those after a real fire's.
TEST_F(Scene3dRunTest, SceneWithoutFileDrawsAsItsFireWould) {
    struct Case {
        const char* name;
        int width, warmUp;
        float interval;
        int frames;
    } cases[] = {{"WarmUpOnly", 640, 20, 1.0f, 1},  {"StepAtSecondFrame", 640, 3, 1.0f, 2},
                 {"StepEveryFrame", 64, 2, 0.0f, 4}, {"HalfFrames", 100, 1, 0.5f, 5},
                 {"NoColumns", 1, 5, 0.0f, 3}};
    makeEngine();
    for (const Case& c : cases) {
        for (bool fireFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fireFirst ? " fire before the read" : " fire after the read"));
            // What a fire of a scene that reads does to the sequence.
            srand(23);
            Fire reference(c.width, 480, c.warmUp);
            reference.set(0, 80, 199, 8, c.interval);
            for (int i = 0; i < c.frames; ++i) reference.fireLoop(nullptr, 0, 0, 1.0f);
            int expected = rand();

            Scene3d scene(engine3d->textureList, engine3d->secondTextureList, engine3d->backgroundPictureList,
                          engine3d->fontImageList, engine3d->screenHandler, engine3d->lwoList, true);
            scene.renderWidth = 640;  // as the engine's view port gives it
            scene.renderHeight = 480;
            srand(23);
            if (fireFirst) scene.setFire(0, 80, 199, 8, c.warmUp, c.interval, c.width, 480);
            scene.lwsLoad("data/Scene/gone.lws");
            if (!fireFirst) scene.setFire(0, 80, 199, 8, c.warmUp, c.interval, c.width, 480);
            ASSERT_TRUE(scene.sceneFileMissing);
            EXPECT_EQ(scene.fire, nullptr);
            for (int i = 0; i < c.frames; ++i) scene.run(1.0f);
            EXPECT_EQ(scene.fire, nullptr);
            EXPECT_EQ(scene.frameBuffer, nullptr);
            EXPECT_EQ(rand(), expected);
        }
    }
}

// A 4 x 3 frame: the picture rows are cleared (the frame only while clearing
// is on), the two spare rows never; the depth spare rows hold the clear
// value from the start.
TEST_F(Scene3dRunTest, ClearingTouchesThePictureRowsOnly) {
    Scene3d* scene = emptyScene(4, 3);
    engine3d->setBackGroundColour(String("empty"), 1, 2, 3);
    scene->run(1.0f);
    ASSERT_NE(scene->frameBuffer, nullptr);
    EXPECT_EQ(scene->bufferWidth, 4);
    EXPECT_EQ(scene->bufferHeight, 3);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(scene->frameBuffer[i], 0) << i;
        EXPECT_EQ(scene->depthBuffer[i], kClearDepth) << i;
    }
    EXPECT_EQ(TMapareFLow::getInstance()->lastRow, 2);
    EXPECT_EQ(TUVGRGBMapareFLow::getInstance()->width, 4);
    EXPECT_EQ(TUVGRGBMapareFLow::getInstance()->frameBuffer, reinterpret_cast<unsigned int*>(scene->frameBuffer));

    for (int i = 0; i < 20; ++i) {
        scene->frameBuffer[i] = 7;
        scene->depthBuffer[i] = 5.0f;
    }
    scene->run(1.0f);  // clearing off
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(scene->frameBuffer[i], 7) << i;
        EXPECT_EQ(scene->depthBuffer[i], i < 12 ? kClearDepth : 5.0f) << i;
    }
    engine3d->setClearBackBufferWithColour(String("empty"), true);
    scene->run(1.0f);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(scene->frameBuffer[i], i < 12 ? 0x010203 : 7) << i;
}

// A new render size gets new buffers; a size of 0 or less (or beyond any
// screen) skips the frame, clock included, and keeps the buffers.
TEST_F(Scene3dRunTest, BuffersFollowTheRenderSize) {
    Scene3d* scene = emptyScene(640, 480);
    scene->run(1.0f);
    EXPECT_EQ(scene->bufferWidth, 640);
    EXPECT_EQ(scene->bufferHeight, 480);
    EXPECT_EQ(TMapareFLow::getInstance()->lastRow, 479);

    engine3d->setViewPort(String("empty"), 0, 0, 8, 6);
    engine3d->setClearBackBufferWithColour(String("empty"), true);
    engine3d->setBackGroundColour(String("empty"), 0, 0, 9);
    scene->run(1.0f);
    EXPECT_EQ(scene->bufferWidth, 8);
    EXPECT_EQ(scene->bufferHeight, 6);
    EXPECT_EQ(TMapareFLow::getInstance()->width, 8);
    EXPECT_EQ(scene->frameBuffer[8 * 6 - 1], 9);
    EXPECT_EQ(scene->frameBuffer[8 * 6], 0);

    float time = scene->sceneTime;
    for (int size : {0, -4, 100000}) {
        engine3d->setViewPort(String("empty"), 0, 0, size, 6);
        scene->run(1.0f);
        EXPECT_EQ(scene->sceneTime, time) << size;
        EXPECT_EQ(scene->bufferWidth, 8) << size;
    }

    Scene3d* never = new Scene3d(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    never->run(1.0f);  // no view port: nothing allocated, nothing drawn
    EXPECT_EQ(never->frameBuffer, nullptr);
    delete never;
}

// Buffers let go of hold nothing in the mappers or the screen fire; a later
// run takes new ones as the first did: zeroed, the spare depth rows at the
// clear value.
TEST_F(Scene3dRunTest, ReleasedBuffersComeBackAsNew) {
    Scene3d* scene = emptyScene(4, 3);
    // Three rows over a row divisor of 8 leave the flame no row: it paints
    // nothing, but takes the frame at every run.
    engine3d->setFire(String("empty"), 0, 80, 199, 8, 1, 1.0f, 4, 3);
    scene->run(1.0f);
    ASSERT_NE(scene->frameBuffer, nullptr);
    EXPECT_EQ(scene->fire->targetPixels, scene->frameBuffer);
    for (int i = 0; i < 20; ++i) {
        scene->frameBuffer[i] = 7;
        scene->depthBuffer[i] = 5.0f;
    }
    scene->releaseBuffers();
    EXPECT_EQ(scene->frameBuffer, nullptr);
    EXPECT_EQ(scene->depthBuffer, nullptr);
    EXPECT_EQ(TMapareFLow::getInstance()->frameBuffer, nullptr);
    EXPECT_EQ(scene->fire->targetPixels, nullptr);

    scene->run(1.0f);
    ASSERT_NE(scene->frameBuffer, nullptr);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(scene->frameBuffer[i], 0) << i;
        EXPECT_EQ(scene->depthBuffer[i], kClearDepth) << i;
    }
}

// Freed buffers never stay in a mapper: a scene without buffers of its own
// that runs after the software scene is gone draws nowhere.
TEST_F(Scene3dRunTest, MappersLetGoOfAFreedScenesBuffers) {
    Scene3d* scene = startQuad(true);
    runFrames(1);
    EXPECT_NE(TMapareFLow::getInstance()->frameBuffer, nullptr);
    delete engine3d;
    engine3d = nullptr;
    EXPECT_EQ(TMapareFLow::getInstance()->frameBuffer, nullptr);
    (void)scene;

    makeEngine();
    engine3d->addScene(String("quad"));  // not a software scene
    engine3d->setSceneLightOptionType(String("quad"), 0);
    engine3d->setScene(String("quad"));
    engine3d->run(1.0f);
    EXPECT_EQ(engine3d->getScene(String("quad"))->frameBuffer, nullptr);
    EXPECT_EQ(engine3d->getScene(String("quad"))->sceneTime, 1.0f);
}

class DrawTextTest : public Scene3dRunTest {
protected:
    // The font pixel (r, c) of the coordinate font.
    static int font(int r, int c) { return r << 8 | c; }
    // The font pixel that the glyph of byte b shows at glyph row l, column m.
    static int glyph(unsigned char b, int l, int m) { return font(16 * (b / 16) + 4 + l, 16 * (b % 16) + 5 + m); }

    Scene3d* textScene(int w, int h, const std::string& text) {
        writeCoordinateFont();
        Scene3d* scene = emptyScene(w, h);
        engine3d->initFrontText(String("empty"), String(text.c_str()), 30, 40);
        engine3d->setClearBackBufferWithColour(String("empty"), true);
        engine3d->setBackGroundColour(String("empty"), 255, 255, 255);
        scene->run(1.0f);
        return scene;
    }
};

TEST_F(DrawTextTest, GlyphsStepSixPixelsAndLinesTen) {
    std::string text(107, 'A');
    text[1] = 'B';
    text[2] = static_cast<char>(200);
    Scene3d* scene = textScene(640, 480, text);
    EXPECT_EQ(scene->frontTextX, 0);  // the position given is not kept
    EXPECT_EQ(scene->frontTextY, 0);
    for (int l = 0; l < 8; ++l) {
        for (int m = 0; m < 6; ++m) EXPECT_EQ(pixel(scene, m, l), glyph('A', l, m)) << l << "," << m;
        for (int m = 0; m < 6; ++m) EXPECT_EQ(pixel(scene, 6 + m, l), glyph('B', l, m));
        EXPECT_EQ(pixel(scene, 12, l), glyph(200, l, 0));  // a byte above 127: lower half of the font
        EXPECT_EQ(pixel(scene, 7 + 6 * 105, l), glyph('A', l, 7));  // last place of the line
        for (int m = 0; m < 8; ++m) EXPECT_EQ(pixel(scene, m, 10 + l), glyph('A', l, m));  // 107th character
        EXPECT_EQ(pixel(scene, 8, 10 + l), 0xFFFFFF);
    }
    EXPECT_EQ(pixel(scene, 0, 8), 0xFFFFFF);
    EXPECT_EQ(pixel(scene, 0, 18), 0xFFFFFF);
}

// Glyphs stay inside the picture: a line ending at the right edge does not
// spill into the next row, lines past the bottom are left out, and a frame
// narrower than one step draws nothing.
TEST_F(DrawTextTest, TextIsClippedToThePicture) {
    Scene3d* scene = textScene(12, 20, std::string(10000, 'B'));
    for (int l = 0; l < 8; ++l) {
        EXPECT_EQ(pixel(scene, 0, l), glyph('B', l, 0));
        EXPECT_EQ(pixel(scene, 11, l), glyph('B', l, 5));
    }
    EXPECT_EQ(pixel(scene, 0, 8), 0xFFFFFF);
    EXPECT_EQ(pixel(scene, 0, 19), 0xFFFFFF);
    EXPECT_EQ(pixel(scene, 0, 17), glyph('B', 7, 0));
    for (int i = 12 * 20; i < 12 * 22; ++i) EXPECT_EQ(scene->frameBuffer[i], 0) << "spare row " << i;

    for (int width : {5, 1}) {
        delete engine3d;
        engine3d = nullptr;
        Scene3d* narrow = textScene(width, 20, "AB");
        for (int i = 0; i < width * 20; ++i) EXPECT_EQ(narrow->frameBuffer[i], 0xFFFFFF);
    }
}

TEST_F(DrawTextTest, NeedsAFontOfAtLeast256By256) {
    struct Case {
        int w, h;
        bool drawn;
    } cases[] = {{128, 128, false}, {256, 255, false}, {255, 256, false}, {256, 256, true}, {512, 256, true}};
    for (const Case& c : cases) {
        delete engine3d;
        engine3d = nullptr;
        writeImage("data/texturerbin/tahoma3.rgb", c.w, c.h, std::vector<sgitest::Rgba>(c.w * c.h, {0, 0, 7, 0}));
        std::remove("data/texturerbin/tahoma3.bin");
        Scene3d* scene = emptyScene(64, 16);
        engine3d->initFrontText(String("empty"), String("A"));
        scene->run(1.0f);
        EXPECT_EQ(pixel(scene, 0, 0), c.drawn ? 7 : 0) << c.w << "x" << c.h;
    }
}

// The shell makes every screen fire 640 x 480; on a scene drawn at 320 x 240
// it is painted clipped to the smaller frame.
TEST_F(DrawTextTest, ScreenFireOnAScaledScene) {
    makeEngine();
    placeEmptySceneFile();
    engine3d->addSceneSoftware(String("empty"), String("empty"));
    engine3d->setSceneScaleResolution(String("empty"), 320, 240);
    for (int mode : {1, 0}) {
        engine3d->setFire(String("empty"), mode, 80, 199, 8, 1, 1.0f, 640, 480);
    }
    engine3d->setViewPort(String("empty"), 0, 0, 640, 480);
    engine3d->initFrontText(String("empty"), String("fps"));
    Scene3d* scene = engine3d->getScene(String("empty"));
    engine3d->setScene(String("empty"));
    for (int i = 0; i < 8; ++i) engine3d->run(1.0f);
    EXPECT_EQ(scene->bufferWidth, 320);
    EXPECT_EQ(scene->bufferHeight, 240);
    ASSERT_NE(scene->fire, nullptr);
    EXPECT_EQ(scene->fire->width, 640);  // the second call stored its values only
    EXPECT_EQ(scene->fire->fireMode, 1);
    EXPECT_EQ(scene->fireMode, 0);
}

TEST_F(Scene3dRunTest, FireTexturesAreListedOncePerCall) {
    Scene3d* scene = startQuad(true);
    engine3d->setFireTexture(String("quad"), String("lava"), 0, 80, 199, 8, 1, 1.0f);
    EXPECT_EQ(scene->fireTextureList, nullptr);
    SGI* quarters = engine3d->secondTextureList->getObject(0);
    std::vector<unsigned int> before(quarters->getBuffer(), quarters->getBuffer() + 16 * 16);
    engine3d->setFireTexture(String("quad"), String("quarters"), 0, 80, 199, 8, 1, 1.0f);
    engine3d->setFireTexture(String("quad"), String("quarters"), 0, 80, 199, 8, 1, 1.0f);
    ASSERT_NE(scene->fireTextureList, nullptr);
    EXPECT_EQ(keysOf(scene->fireTextureList), (std::vector<std::string>{"quarters", "quarters"}));
    ASSERT_NE(quarters->fire, nullptr);
    runFrames(3);
    // The fire paints into the texture.
    EXPECT_NE(std::vector<unsigned int>(quarters->getBuffer(), quarters->getBuffer() + 16 * 16), before);
}

}  // namespace

namespace {

// The sample demo under data/ (copied, since loading writes caches beside
// it), set up as the shell's configuration files set it up, run headless.
class SampleDemoRunTest : public Scene3dRunTest {
protected:
    void SetUp() override {
        Scene3dRunTest::SetUp();
        std::filesystem::copy(DEMOPLAYER_SAMPLE_DATA, path("data"), std::filesystem::copy_options::recursive);
        makeEngine();
        for (const char* name : {"intro", "machine"}) engine3d->addSceneSoftware(String(name), String(name));
        String intro("intro"), machine("machine");
        for (const char* name : {"intro", "machine"}) engine3d->setSceneLightOptionType(String(name), 1);
        engine3d->setSceneLightOptionType(intro, 2);
        const char* objectOptions[][3] = {{"intro", "logo", "0"},     {"intro", "cube", "1"},
                                          {"machine", "lavawall", "0"}, {"machine", "arm", "0"},
                                          {"machine", "crate", "0"},    {"machine", "glass", "0"}};
        for (auto& o : objectOptions) engine3d->setLightOptionType(String(o[0]), String(o[1]), std::atoi(o[2]));
        const char* precision[][3] = {{"intro", "logo", "1"},       {"intro", "cube", "0"},     {"intro", "ring", "1"},
                                      {"intro", "ball", "1"},       {"machine", "lavawall", "1"}, {"machine", "disc", "0"},
                                      {"machine", "arm", "0"},      {"machine", "crate", "0"},  {"machine", "tentacle", "1"},
                                      {"machine", "glass", "1"}};
        for (auto& p : precision) engine3d->setPrecisionTMap(String(p[0]), String(p[1]), std::atoi(p[2]));
        engine3d->setTransparent(machine, String("glass"), String("glass"), true);
        engine3d->setSceneScaleResolution(machine, 320, 240);
        engine3d->setFire(intro, 1, 0, 380, 12, 20, 1.0f, 640, 480);
        engine3d->setFireTexture(machine, String("lava"), 0, 0, 380, 4, 20, 1.0f);
        engine3d->setBackGroundColour(intro, 0, 0, 0);
        engine3d->setClearBackBufferWithColour(intro, true);
        engine3d->setBackGroundColour(machine, 40, 48, 72);
        engine3d->setClearBackBufferWithColour(machine, true);
    }

    Scene3d* start(const char* name) {
        engine3d->setViewPort(String(name), 0, 0, 640, 480);
        engine3d->setScene(String(name));
        return engine3d->getScene(String(name));
    }
};

// intro: preview frames 0 to 201, so its 200th step of 1.0 turns it; the
// logo has slid in by frame 40.
TEST_F(SampleDemoRunTest, IntroPlaysThroughOnce) {
    Scene3d* scene = start("intro");
    ASSERT_NE(scene->currentCamera, nullptr);
    for (int step = 1; step <= 200; ++step) {
        engine3d->run(1.0f);
        if (step == 1) {
            EXPECT_EQ(pixel(scene, 320, 117), 0);
            EXPECT_EQ(pixel(scene, 630, 240), 0);
        }
        if (step == 41) {
            EXPECT_EQ(pixel(scene, 320, 117), 0xFF8C00);
            EXPECT_EQ(pixel(scene, 136, 90), 0x203080);
            EXPECT_EQ(pixel(scene, 145, 80), 0xFFDC40);
        }
        ASSERT_EQ(scene->turnCounter, step < 200 ? 0 : 1) << step;
    }
}

// machine: drawn at 320 x 240 with a fire texture on the lava wall.
TEST_F(SampleDemoRunTest, MachineRunsScaledWithAFireTexture) {
    Scene3d* scene = start("machine");
    ASSERT_NE(scene->currentCamera, nullptr);
    engine3d->run(1.0f);
    EXPECT_EQ(scene->bufferWidth, 320);
    EXPECT_EQ(scene->bufferHeight, 240);
    EXPECT_EQ(pixel(scene, 160, 20), 0x283048);
    EXPECT_EQ(pixel(scene, 160, 116), 0xA0A0AA);
    EXPECT_EQ(pixel(scene, 160, 147), 0x4682C8);
    for (int step = 2; step <= 300; ++step) engine3d->run(1.0f);
    EXPECT_EQ(scene->turnCounter, 1);
}

}  // namespace
