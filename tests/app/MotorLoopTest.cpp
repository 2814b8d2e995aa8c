// The main loop over small generated scenes, driven by a scripted clock:
// the time steps, scene switching, the end of the show, the frame-rate
// text, the stop requests and the frame on the display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MotorFolder.h"
#include "render/Fire.h"

namespace {

const int kQuadRed = 0xFF0000;

class MotorLoopTest : public MotorFolderTest {
protected:
    // After every pass: the shown scene's position and its time after the run.
    struct Pass {
        int position;
        float time;
        bool operator==(const Pass& other) const { return position == other.position && time == other.time; }
        friend std::ostream& operator<<(std::ostream& out, const Pass& pass) {
            return out << "{" << pass.position << ", " << pass.time << "}";
        }
    };

    void recordPasses() {
        ScriptedClock::afterPresent = [this]() {
            Scene3d* shown = scene(text(sceneNameList->getString(sceneIndex)));
            passes.push_back({sceneIndex, shown != nullptr ? shown->sceneTime : -1.0f});
        };
    }

    // Ends the show after pass number last (1-based).
    static void stopAfterPass(int last) {
        std::function<void()> earlier = ScriptedClock::afterPresent;
        ScriptedClock::afterPresent = [earlier, last]() {
            if (earlier) earlier();
            if (ScriptedClock::pass + 1 >= last) exitflag = 1;
        };
    }

    std::vector<Pass> passes;
};

// The first pass steps by one frame; later passes by the frame time over
// the scene's time sync. The pass that starts the next scene still steps
// by the previous scene's time sync. Each scene plays until its time wraps
// once (at frame 19 here); after the last the loop ends.
TEST_F(MotorLoopTest, StepsSwitchingAndEnd) {
    write("data/scene.txt", "a\nb\n");
    writeConfig("scenetimesyncWindow.txt", "a 50\nb 25\n");
    writeScene("a", 20);
    writeScene("b", 20);
    startUp();
    ScriptedClock::reset({100});
    ScriptedClock::now = 0xFFFFFF00u;  // the count wraps during the show
    recordPasses();
    mainloop();
    std::vector<Pass> expected;
    for (float t : {1, 3, 5, 7, 9, 11, 13, 15, 17, 0}) expected.push_back({0, t});
    for (float t : {2, 6, 10, 14, 18, 3}) expected.push_back({1, t});
    EXPECT_EQ(passes, expected);
    EXPECT_EQ(exitflag, 1);
    EXPECT_EQ(sceneIndex, 1);
}

// A clock set back between two readings makes a pass of 0 ms, not a
// backwards step.
TEST_F(MotorLoopTest, ClockSetBackStepsByNothing) {
    write("data/scene.txt", "a\n");
    writeScene("a", 100);
    startUp();
    ScriptedClock::reset({-100, 100});
    recordPasses();
    stopAfterPass(3);
    mainloop();
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].time, 1.0f);
    EXPECT_EQ(passes[1].time, 1.0f);
    EXPECT_EQ(passes[2].time, 3.0f);
}

// A scene listed twice is started twice; its turn counter is not reset, so
// the second showing lasts one pass.
TEST_F(MotorLoopTest, SceneListedTwiceShowsOncePassAgain) {
    write("data/scene.txt", "a\na\n");
    writeScene("a", 10);
    startUp();
    ScriptedClock::reset({50});
    recordPasses();
    mainloop();
    ASSERT_EQ(passes.size(), 10u);  // frames 1..8, the wrap, then one more
    EXPECT_EQ(passes[8].position, 0);
    EXPECT_EQ(passes[9].position, 1);
    EXPECT_EQ(passes[9].time, 1.0f);
}

// Without scenes there is nothing to draw: each pass waits for a window
// event (here one is pushed after every pass; pressing Escape does nothing)
// and the show ends on Escape released or on a quit request.
TEST_F(MotorLoopTest, EmptySceneListPassesOnEventsUntilStopped) {
    startUp();
    ASSERT_TRUE(init());
    for (Uint8 stop : {SDL_KEYUP, SDL_QUIT}) {
        SCOPED_TRACE(static_cast<int>(stop));
        exitflag = 0;
        passes.clear();
        ScriptedClock::reset({20});
        recordPasses();
        std::function<void()> record = ScriptedClock::afterPresent;
        ScriptedClock::afterPresent = [record, stop]() {
            record();
            SDL_Event next{};
            next.type = ScriptedClock::pass + 1 < 5 ? static_cast<Uint8>(SDL_KEYDOWN) : stop;
            next.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&next);
        };
        mainloop();
        EXPECT_EQ(passes.size(), 5u);
        EXPECT_EQ(exitflag, 1);
    }
}

// A listed scene whose file cannot be read, neither the scene file nor its
// scrambled copy, is named once on the error stream; it ends after its
// first frame and the show goes on. A scene with only its scrambled copy is
// read from the copy and plays to its end.
TEST_F(MotorLoopTest, UnreadableSceneIsNamedOnceAndTheShowGoesOn) {
    write("data/scene.txt", "ghost\na\nghost\ncopied\n");
    writeScene("a", 4);
    writeScene("copied", 4);
    std::string text = contents(path("data/Scene/copied.lws"));
    for (char& byte : text) byte = static_cast<char>(((byte & 0x0F) << 4) | ((byte >> 4) & 0x0F));
    write("data/Scene/copied.ch", text);
    std::filesystem::remove(path("data/Scene/copied.lws"));

    testing::internal::CaptureStderr();
    startUp();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot read data/Scene/ghost.lws\n");
    recordPasses();
    mainloop();
    // ghost: one pass; a: frames 1, 2 and the wrap; ghost again: one pass;
    // copied: as a.
    std::vector<int> positions;
    for (const Pass& pass : passes) positions.push_back(pass.position);
    ASSERT_EQ(positions, (std::vector<int>{0, 1, 1, 1, 2, 3, 3, 3}));
    for (int first : {1, 5}) {
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(passes[first + frame].time, (frame + 1) % 3);
    }
    EXPECT_EQ(exitflag, 1);
}

// The show plays its list once: a scene lets go of its frame and depth
// buffers once the show has passed its last place, a scene listed again
// keeps them until then (its next showing draws over its last frame while
// clearing is off), and a scene whose file is missing never takes any; the
// display keeps the last picture through its pass. The quad slides right
// until frame 10, so its red quarter left a trail at (500, 200) that its
// second showing, restarted at frame 0, does not draw over.
// A scene file too large for the scene reader (a sparse file of 3 GB: no
// disk, and the reader refuses it before it allocates) is named as any
// scene file that cannot be read, and its scene holds nothing.
TEST_F(MotorLoopTest, ASceneFileTooLargeToReadIsNamed) {
    write("data/scene.txt", "huge\na\n");
    writeScene("a", 4);
    write("data/Scene/huge.lws", "");
    std::filesystem::resize_file(path("data/Scene/huge.lws"), 3ULL << 30);

    testing::internal::CaptureStderr();
    startUp();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot read data/Scene/huge.lws\n");
    ASSERT_NE(scene("huge"), nullptr);
    EXPECT_TRUE(scene("huge")->sceneFileMissing);
    EXPECT_FALSE(std::filesystem::exists(path("data/Scene/huge.ch")));
}

TEST_F(MotorLoopTest, BuffersGoAfterTheLastPlaceOfTheirScene) {
    write("data/scene.txt", "quad\nghost\nb\nquad\nc\n");
    placeQuadScene();
    writeConfig("sceneLightOptionType.txt", "quad 0\n");
    writeConfig("scenePrecision.txt", "quad quad 0\n");
    writeScene("b", 4);
    writeScene("c", 4);
    startUp();
    ASSERT_TRUE(init());
    ScriptedClock::reset({50});
    const std::vector<std::string> names = {"quad", "ghost", "b", "c"};
    auto holdingBuffers = [&names]() {
        std::vector<std::string> holding;
        for (const std::string& name : names) {
            Scene3d* found = scene(name);
            if (found->frameBuffer != nullptr || found->depthBuffer != nullptr) holding.push_back(name);
        }
        return holding;
    };
    std::vector<int> positions;
    std::vector<std::vector<std::string>> holding;
    std::vector<Uint32> trail;  // the display pixel (500, 200) after each pass
    ScriptedClock::afterPresent = [&]() {
        positions.push_back(sceneIndex);
        holding.push_back(holdingBuffers());
        trail.push_back(static_cast<Uint32*>(sdlScreen->pixels)[200 * sdlScreen->pitch / 4 + 500] & 0xFFFFFFu);
    };
    mainloop();

    const std::vector<std::vector<std::string>> expected = {
        {"quad"}, {"quad"}, {"quad", "b"}, {"quad"}, {"c"}};  // by position
    ASSERT_EQ(positions.size(), 19u + 1u + 3u + 1u + 3u);
    for (size_t pass = 0; pass < positions.size(); ++pass) {
        EXPECT_EQ(holding[pass], expected[positions[pass]]) << "pass " << pass;
    }
    EXPECT_EQ(holdingBuffers(), std::vector<std::string>{});
    EXPECT_TRUE(scene("ghost")->sceneFileMissing);

    EXPECT_EQ(trail[18], static_cast<Uint32>(kQuadRed));  // the first showing's last frame
    EXPECT_EQ(trail[19], static_cast<Uint32>(kQuadRed));  // ghost: the display keeps it
    ASSERT_EQ(positions[23], 3);
    EXPECT_EQ(trail[23], static_cast<Uint32>(kQuadRed));  // drawn over the kept frame
}

// A scene's screen fire goes with its buffers once the show has passed the
// scene's last place. A scene listed twice keeps its fire, the same one
// burning on, through its second showing; a scene whose file is missing
// never makes one, though its record asks for it.
TEST_F(MotorLoopTest, FiresGoAfterTheLastPlaceOfTheirScene) {
    write("data/scene.txt", "a\nghost\nb\na\nc\n");
    for (const char* name : {"a", "b", "c"}) writeScene(name, 4);
    writeConfig("scenefiretexture.txt",
                "a none 1 0 380 12 20 1.0 0\nghost none 1 0 380 1 20 1.0 0\nb none 0 0 380 1 20 1.0 0\n"
                "c none 1 0 380 12 20 1.0 0\n");
    startUp();
    ASSERT_TRUE(init());
    const Fire* fireOfA = scene("a")->fire;
    ASSERT_NE(fireOfA, nullptr);
    const std::vector<std::string> names = {"a", "ghost", "b", "c"};
    auto holdingFires = [&names]() {
        std::vector<std::string> holding;
        for (const std::string& name : names) {
            if (scene(name)->fire != nullptr) holding.push_back(name);
        }
        return holding;
    };
    std::vector<int> positions;
    std::vector<std::vector<std::string>> holding;
    std::vector<bool> sameFireOfA;
    ScriptedClock::afterPresent = [&]() {
        positions.push_back(sceneIndex);
        holding.push_back(holdingFires());
        sameFireOfA.push_back(scene("a")->fire == fireOfA);
    };
    mainloop();

    const std::vector<std::vector<std::string>> expected = {
        {"a", "b", "c"}, {"a", "b", "c"}, {"a", "b", "c"}, {"a", "c"}, {"c"}};  // by position
    ASSERT_EQ(positions.size(), 3u + 1u + 3u + 1u + 3u);
    for (size_t pass = 0; pass < positions.size(); ++pass) {
        EXPECT_EQ(holding[pass], expected[positions[pass]]) << "pass " << pass;
        if (positions[pass] <= 3) {
            EXPECT_TRUE(sameFireOfA[pass]) << "pass " << pass;
        }
    }
    EXPECT_EQ(holdingFires(), std::vector<std::string>{});
    EXPECT_TRUE(scene("ghost")->sceneFileMissing);
    EXPECT_TRUE(scene("ghost")->fireOn);
}

struct RateCase {
    const char* name;
    bool fpsOption;
    std::vector<int> frameTimes;  // the last one repeats
    int passes;
    const char* text;  // the scene's text after the passes
    int mTime, fps;
};

class MotorFrameRateTest : public MotorLoopTest, public ::testing::WithParamInterface<RateCase> {};

// The pass that brings the measured time above 999 ms closes the window:
// with -fps its pass count becomes the scene's text; in every case the
// count starts again.
TEST_P(MotorFrameRateTest, WindowAndText) {
    const RateCase& c = GetParam();
    write("data/scene.txt", "a\n");
    writeScene("a", 1000);
    startUp(c.fpsOption ? std::vector<std::string>{"-fps"} : std::vector<std::string>{});
    ScriptedClock::reset(c.frameTimes);
    stopAfterPass(c.passes);
    mainloop();
    EXPECT_EQ(text(scene("a")->frontText), c.text);
    EXPECT_EQ(mTime, c.mTime);
    EXPECT_EQ(fps, c.fps);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MotorFrameRateTest,
    ::testing::Values(RateCase{"BeforeTheWindowCloses", true, {300}, 3, "", 900, 3},
                      RateCase{"WindowOfFourPasses", true, {300}, 4, "4", 0, 0},
                      RateCase{"NineHundredNinetyNineIsNotAbove", true, {333}, 3, "", 999, 3},
                      RateCase{"OneSecondIsAbove", true, {250}, 4, "4", 0, 0},
                      RateCase{"NextWindowReplacesText", true, {600, 600, 200}, 7, "5", 0, 0},
                      RateCase{"TextStaysUntilNextWindow", true, {600, 600, 200}, 5, "2", 600, 3},
                      RateCase{"WithoutOption", false, {300}, 4, "", 0, 0}),
    CaseName());

// Escape released during a pass ends the show at the end of that pass; the
// frame on the display is the scene's, scaled up from its render size.
TEST_F(MotorLoopTest, EscapeEndsTheShowAndFramesReachTheDisplay) {
    write("data/scene.txt", "a\nb\n");
    writeScene("a", 4);
    writeScene("b", 100);
    writeConfig("scenebackground.txt", "a 10 20 30\nb 40 48 72\n");
    writeConfig("sceneScaleResolution.txt", "b 320 240\n");
    startUp();
    ASSERT_TRUE(init());
    ScriptedClock::reset({50});
    std::vector<std::pair<int, Uint32>> shown;  // position, display pixel
    ScriptedClock::afterPresent = [&shown]() {
        Uint32 corner = static_cast<Uint32*>(sdlScreen->pixels)[0];
        Uint32 last = static_cast<Uint32*>(sdlScreen->pixels)[479 * sdlScreen->pitch / 4 + 639];
        EXPECT_EQ(corner, last);
        shown.push_back({sceneIndex, corner});
        if (ScriptedClock::pass == 4) {
            SDL_Event release{};
            release.type = SDL_KEYUP;
            release.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&release);
        }
    };
    mainloop();
    // a: frames 0, 1, 2, wrap; b: two passes until Escape.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], (std::pair<int, Uint32>{0, 0x000A141Eu}));
    EXPECT_EQ(shown[4], (std::pair<int, Uint32>{1, 0x00283048u}));
    EXPECT_EQ(scene("b")->bufferWidth, 320);
    EXPECT_EQ(exitflag, 1);
}

struct ScaleCase {
    const char* name;
    const char* record;  // width and height words of sceneScaleResolution.txt
    int bufferWidth, bufferHeight;
};

class MotorScaleTest : public MotorLoopTest, public ::testing::WithParamInterface<ScaleCase> {};

// Whatever the scale record says, the frame copy reads only the frame the
// scene drew (the sanitizer build checks the reads) and fills the display.
// Sizes of 0 or less count as not set.
TEST_P(MotorScaleTest, FrameCopyStaysInsideTheFrame) {
    const ScaleCase& c = GetParam();
    write("data/scene.txt", "a\n");
    writeScene("a", 100);
    writeConfig("scenebackground.txt", "a 10 20 30\n");
    writeConfig("sceneScaleResolution.txt", std::string("a ") + c.record + "\n");
    startUp();
    ASSERT_TRUE(init());
    ScriptedClock::reset({50});
    stopAfterPass(2);
    mainloop();
    EXPECT_EQ(scene("a")->bufferWidth, c.bufferWidth);
    EXPECT_EQ(scene("a")->bufferHeight, c.bufferHeight);
    const Uint32* pixels = static_cast<const Uint32*>(sdlScreen->pixels);
    int pitch = sdlScreen->pitch / 4;
    for (int y : {0, 239, 479}) {
        for (int x : {0, 320, 639}) EXPECT_EQ(pixels[y * pitch + x] & 0xFFFFFFu, 0x0A141Eu) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, MotorScaleTest,
                         ::testing::Values(ScaleCase{"Half", "320 240", 320, 240},
                                           ScaleCase{"Larger", "1280 960", 1280, 960},
                                           ScaleCase{"WidthUnset", "-1 240", 640, 240},
                                           ScaleCase{"Zero", "0 0", 640, 480},
                                           ScaleCase{"Negative", "-5 -7", 640, 480},
                                           ScaleCase{"HeightUnset", "320 -1", 320, 480},
                                           ScaleCase{"NotNumbers", "wide high", 640, 480}),
                         CaseName());

}  // namespace
