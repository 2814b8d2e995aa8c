// The whole program, headless: the sample demo under data/ plays to its end
// with its soundtrack (into ALSA's null device) and named frames of each
// scene show the pixels the demo was made to show; a real LightWave scene
// file plays as a one-scene demo.
//
// The program runs in a copy of the data (it writes caches beside its
// inputs), and its main loop is timed by a scripted clock, so every pass
// lands on known animation frames and the run takes a fixed number of
// frames whatever the machine's speed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MotorFolder.h"
#include "SampleDemo.h"

namespace {

const std::string fixtures = std::string(DEMOPLAYER_FIXTURES) + "/app/";

struct Point {
    int x, y;
    bool operator<(const Point& other) const { return x != other.x ? x < other.x : y < other.y; }
};

// What the display showed after one pass.
struct Shown {
    int position;  // in the scene list
    float frame;   // the scene time the frame was drawn at
    std::map<Point, uint32_t> pixels;
    int flamePixels = 0;          // pure red pixels in the intro's flame area
    uint64_t lowerWallSum = 0;    // the machine's burning wall, summed
};

uint32_t red(uint32_t p) { return (p >> 16) & 0xFF; }
uint32_t green(uint32_t p) { return (p >> 8) & 0xFF; }
uint32_t blue(uint32_t p) { return p & 0xFF; }

bool near(uint32_t pixel, int r, int g, int b, int tolerance) {
    return std::abs(static_cast<int>(red(pixel)) - r) <= tolerance &&
           std::abs(static_cast<int>(green(pixel)) - g) <= tolerance &&
           std::abs(static_cast<int>(blue(pixel)) - b) <= tolerance;
}

std::string hex(uint32_t pixel) {
    char text[16];
    snprintf(text, sizeof(text), "0x%06X", pixel);
    return text;
}

class DemoPlayTest : public MotorPlayTest {
protected:

    // Records every pass: the frame it draws (before the run, a scene not
    // yet started stands at frame 0) and what the display shows after it.
    void recordShows(const std::vector<Point>& points) {
        ScriptedClock::beforeRun = [this]() {
            Scene3d* shown = scene(text(sceneNameList->getString(sceneIndex)));
            bool started = sceneIndexList->getInt(sceneIndex) == 1;
            pending = {sceneIndex, started && shown != nullptr ? shown->sceneTime : 0.0f, {}};
        };
        ScriptedClock::afterPresent = [this, points]() {
            Shown record = pending;
            for (const Point& p : points) record.pixels[p] = displayPixel(p.x, p.y);
            for (int y = 0; y <= 56; ++y) {
                for (int x = 140; x <= 500; ++x) {
                    uint32_t pixel = displayPixel(x, y);
                    if (red(pixel) > 0 && green(pixel) == 0 && blue(pixel) == 0) record.flamePixels++;
                }
            }
            for (int y = 200; y < 240; ++y) {
                for (int x = 0; x < 640; x += 2) record.lowerWallSum += displayPixel(x, y) * (x + 1u);
            }
            shows.push_back(record);
        };
    }

    std::vector<Shown> showsOf(int position) const {
        std::vector<Shown> found;
        for (const Shown& s : shows) {
            if (s.position == position) found.push_back(s);
        }
        return found;
    }

    static const Shown* atFrame(const std::vector<Shown>& list, float frame) {
        for (const Shown& s : list) {
            if (s.frame == frame) return &s;
        }
        return nullptr;
    }

    Shown pending;
    std::vector<Shown> shows;
};

// intro: 20 frames a second, preview 0-201, so it plays frames 0 to 199;
// machine: 33.334 ms a frame, preview 0-301, drawn at 320x240.
TEST_F(DemoPlayTest, SampleDemoPlaysToItsEndWithSound) {
    copySampleDemo(dir);
    ScriptedClock::reset({});
    // The first pass steps one frame; 200 ms then step the intro 4 frames
    // and 250 ms 5 at a time, so it shows frames 0, 1, 5, 10, ..., 195. The
    // machine steps about 6 frames a pass.
    ScriptedClock::nextFrameTime = []() {
        if (sceneIndex == 0) return ScriptedClock::pass == 0 ? 200 : 250;
        return 200;
    };
    std::vector<Point> points = {{630, 240}, {630, 470}, {320, 117}, {136, 90},  {145, 80},
                                 {91, 305},  {320, 299}, {553, 306}, {320, 40},  {526, 328},
                                 {320, 232}, {320, 294}, {320, 350}, {320, 160}, {108, 304}};
    recordShows(points);
    ASSERT_EQ(play(), 0);
    EXPECT_EQ(engine3d, nullptr);
    EXPECT_EQ(sceneNameList, nullptr);

    std::vector<Shown> intro = showsOf(0);
    std::vector<Shown> machine = showsOf(1);
    ASSERT_EQ(intro.size(), 41u);  // frames 0, 1, 5, ..., 195
    ASSERT_GE(machine.size(), 45u);
    EXPECT_LE(machine.size(), 55u);
    EXPECT_EQ(intro.back().frame, 195.0f);
    EXPECT_GT(machine.back().frame, 290.0f);

    for (const Shown& s : intro) {
        SCOPED_TRACE("intro frame " + std::to_string(s.frame));
        EXPECT_EQ(s.pixels.at({630, 240}), 0u);
        EXPECT_EQ(s.pixels.at({630, 470}), 0u);
        uint32_t belt = s.pixels.at({553, 306});
        EXPECT_TRUE(near(belt, 193, 176, 52, 4)) << hex(belt);
        if (s.frame >= 40) {
            EXPECT_EQ(s.pixels.at({320, 117}), 0xFF8C00u);
            EXPECT_EQ(s.pixels.at({136, 90}), 0x203080u);
            EXPECT_EQ(s.pixels.at({145, 80}), 0xFFDC40u);
            EXPECT_GT(s.flamePixels, 0);
        }
    }
    const Shown* first = atFrame(intro, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixels.at({320, 117}), 0u);
    EXPECT_TRUE(near(first->pixels.at({91, 305}), 194, 53, 35, 1)) << hex(first->pixels.at({91, 305}));
    EXPECT_EQ(first->pixels.at({320, 299}), 0u);
    const Shown* edgeOn = atFrame(intro, 50);
    ASSERT_NE(edgeOn, nullptr);
    uint32_t ring = edgeOn->pixels.at({320, 299});
    EXPECT_NE(ring, 0u);
    EXPECT_TRUE(red(ring) >= green(ring) && green(ring) > blue(ring)) << hex(ring);
    const Shown* holeAgain = atFrame(intro, 100);
    ASSERT_NE(holeAgain, nullptr);
    EXPECT_EQ(holeAgain->pixels.at({320, 299}), 0u);

    for (size_t i = 0; i < machine.size(); ++i) {
        const Shown& s = machine[i];
        SCOPED_TRACE("machine frame " + std::to_string(s.frame));
        EXPECT_EQ(s.pixels.at({320, 40}), 0x283048u);
        if (s.frame < 179) {
            EXPECT_EQ(s.pixels.at({526, 328}), 0x315B84u);
            uint32_t rock = s.pixels.at({320, 160});
            EXPECT_TRUE(rock == 0x463C37u || rock == 0x6E5F50u) << hex(rock);
        }
        if (i > 0) {
            EXPECT_NE(s.lowerWallSum, machine[i - 1].lowerWallSum);
        }
    }
    const Shown* start = atFrame(machine, 0);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->pixels.at({320, 232}), 0xA0A0AAu);
    EXPECT_EQ(start->pixels.at({320, 294}), 0x4682C8u);
    EXPECT_TRUE(near(start->pixels.at({320, 350}), 250, 190, 34, 1)) << hex(start->pixels.at({320, 350}));
    uint32_t tentacle = start->pixels.at({108, 304});
    EXPECT_TRUE(green(tentacle) > red(tentacle) && green(tentacle) > blue(tentacle)) << hex(tentacle);
}

// move_x_oldformat_6.lws (LightWave, format "3") as a one-scene demo: it
// names its object by a plain file name, simple_cube.lwo, so its model is
// the cache "data/object/vertexe/simple_cube.vertexe" (made from that object
// by lwoconvert, see the fixtures' README). Its light line has too few
// values, so the cube is drawn without lights, in its surface colour, over
// the background colour the configuration gives the scene. It plays its 60
// frames to the end.
TEST_F(DemoPlayTest, RealSceneFileDrawsItsCubeAndPlaysToItsEnd) {
    write("data/scene.txt", "move_x_oldformat_6\n");
    write("data/Scene/move_x_oldformat_6.lws", contents(fixtures + "move_x_oldformat_6.lws"));
    write("data/Scene/LICENSE", contents(fixtures + "LICENSE"));
    write("data/object/vertexe/simple_cube.vertexe", contents(fixtures + "simple_cube.vertexe"));
    writeConfig("scenebackground.txt", "move_x_oldformat_6 40 60 90\n");
    ASSERT_FALSE(contents(path("data/Scene/move_x_oldformat_6.lws")).empty());
    ScriptedClock::reset({50});  // one frame a pass at 50 ms a frame
    std::map<int, std::vector<uint32_t>> shown;  // frame: left, centre, right
    std::map<int, int> cubePixels;               // frame: pixels in the surface colour
    const uint32_t grey = 0xC8C8C8;              // the surface colour
    ScriptedClock::afterPresent = [&]() {
        int frame = ScriptedClock::pass;
        if (frame != 0 && frame != 40) return;
        shown[frame] = {displayPixel(100, 250), displayPixel(320, 250), displayPixel(600, 250)};
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) cubePixels[frame] += displayPixel(x, y) == grey;
        }
    };
    ASSERT_EQ(play(), 0);
    EXPECT_EQ(ScriptedClock::pass, 59);  // frames 0 to 58; the time wraps at 59
    const uint32_t background = 0x283C5A;
    // The cube stands in the middle at frame 0 and has moved left by frame
    // 40; every frame is cleared to the background first.
    EXPECT_EQ(shown[0], (std::vector<uint32_t>{background, grey, background}));
    EXPECT_EQ(shown[40], (std::vector<uint32_t>{grey, background, background}));
    EXPECT_GT(cubePixels[0], 1000);
    EXPECT_GT(cubePixels[40], 1000);
}

}  // namespace
