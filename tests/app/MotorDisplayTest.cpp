// The display side of the program: the frame copy with its scaling, the
// display's opening, and the input that ends the show.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MotorFolder.h"

namespace {

const int width = 640;
const int height = 480;

// A frame whose pixel i holds i.
std::vector<int> indexFrame(int w, int h) {
    std::vector<int> frame(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<int>(i);
    return frame;
}

// A 640x480 picture with rows pitch bytes apart, filled with a marker.
struct Picture {
    explicit Picture(int pitchBytes) : pitch(pitchBytes), bytes(static_cast<size_t>(pitchBytes) * height, 0xEE) {}
    int at(int x, int y) const {
        int value;
        memcpy(&value, &bytes[static_cast<size_t>(y) * pitch + x * 4], 4);
        return value;
    }
    int pitch;
    std::vector<unsigned char> bytes;
};

const int untouched = static_cast<int>(0xEEEEEEEE);

// The frame's pixel each display pixel shows, by exact arithmetic; sampled
// sums may fall one short where size / 640 has no exact value.
int exactSource(int x, int y, int w, int h) {
    long column = static_cast<long>(x) * w / width;
    long row = static_cast<long>(y) * h / height;
    return static_cast<int>(row * w + column);
}

struct CopyCase {
    const char* name;
    int w, h;
    bool exactSteps;  // w / 640 and h / 480 are exact binary fractions
};

class FrameCopyTest : public ::testing::TestWithParam<CopyCase> {};

// Every display pixel shows the nearest frame pixel at or before its place,
// and no read leaves the frame (the sanitizer build checks the reads).
TEST_P(FrameCopyTest, SamplesInsideTheFrame) {
    const CopyCase& c = GetParam();
    std::vector<int> frame = indexFrame(c.w, c.h);
    Picture picture(width * 4);
    copyFrame(frame.data(), c.w, c.h, picture.bytes.data(), picture.pitch);
    int mismatches = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int shown = picture.at(x, y);
            int exact = exactSource(x, y, c.w, c.h);
            ASSERT_GE(shown, 0);
            ASSERT_LT(shown, c.w * c.h);
            if (shown == exact) continue;
            ++mismatches;
            // Off by at most one column and one row, never ahead.
            int dx = exact % c.w - shown % c.w;
            int dy = exact / c.w - shown / c.w;
            ASSERT_TRUE(dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1) << x << "," << y;
        }
    }
    if (c.exactSteps) {
        EXPECT_EQ(mismatches, 0);
    }
    EXPECT_EQ(picture.at(0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameCopyTest,
                         ::testing::Values(CopyCase{"Native", 640, 480, true}, CopyCase{"Half", 320, 240, true},
                                           CopyCase{"Double", 1280, 960, true}, CopyCase{"Odd", 512, 384, false},
                                           CopyCase{"HalfHeightOnly", 640, 240, true},
                                           CopyCase{"OnePixel", 1, 1, true}, CopyCase{"Tall", 3, 1000, false}),
                         CaseName());

// A 320x240 frame covers the display with 2x2 blocks.
TEST(FrameCopy, HalfSizeFrameFillsTwoByTwoBlocks) {
    std::vector<int> frame = indexFrame(320, 240);
    Picture picture(width * 4);
    copyFrame(frame.data(), 320, 240, picture.bytes.data(), picture.pitch);
    EXPECT_EQ(picture.at(0, 0), 0);
    EXPECT_EQ(picture.at(1, 1), 0);
    EXPECT_EQ(picture.at(2, 0), 1);
    EXPECT_EQ(picture.at(0, 2), 320);
    EXPECT_EQ(picture.at(639, 479), 239 * 320 + 319);
}

// Rows go pitch bytes apart; the padding after each row stays as it was.
TEST(FrameCopy, HonoursThePitch) {
    for (int w : {640, 320}) {
        std::vector<int> frame = indexFrame(w, w * 3 / 4);
        Picture picture(width * 4 + 64);
        copyFrame(frame.data(), w, w * 3 / 4, picture.bytes.data(), picture.pitch);
        EXPECT_EQ(picture.at(639, 479), exactSource(639, 479, w, w * 3 / 4)) << w;
        EXPECT_EQ(picture.at(640, 0), untouched) << w;
        EXPECT_EQ(picture.at(655, 478), untouched) << w;
    }
}

// A frame without pixels leaves the picture alone.
TEST(FrameCopy, EmptyFrameCopiesNothing) {
    int pixel = 7;
    for (auto size : {std::pair<int, int>{0, 480}, {640, 0}, {-1, 240}, {-2, -2}}) {
        Picture picture(width * 4);
        copyFrame(&pixel, size.first, size.second, picture.bytes.data(), picture.pitch);
        EXPECT_EQ(picture.at(0, 0), untouched);
        EXPECT_EQ(picture.at(639, 479), untouched);
    }
    Picture picture(width * 4);
    copyFrame(nullptr, 640, 480, picture.bytes.data(), picture.pitch);
    EXPECT_EQ(picture.at(0, 0), untouched);
}

class MotorDisplayTest : public MotorFolderTest {};

// The display is 640x480 at 32 bits with pixels 0x00RRGGBB.
TEST_F(MotorDisplayTest, InitOpensTheDisplay) {
    ASSERT_TRUE(init());
    ASSERT_NE(sdlScreen, nullptr);
    EXPECT_EQ(sdlScreen->w, 640);
    EXPECT_EQ(sdlScreen->h, 480);
    EXPECT_EQ(sdlScreen->format->BitsPerPixel, 32);
    EXPECT_EQ(sdlScreen->format->Rmask, 0x00FF0000u);
    EXPECT_EQ(video_bpp, 32);
    EXPECT_EQ(videoflags, static_cast<unsigned>(SDL_HWSURFACE));
}

TEST_F(MotorDisplayTest, FullScreenFlags) {
    fullScreen = 1;
    ASSERT_TRUE(init());
    fullScreen = 0;
    EXPECT_EQ(videoflags, 0x80000001u);
}

using MotorDisplayDeathTest = MotorDisplayTest;

// SDL that cannot start ends the process with status 1 and its message.
TEST_F(MotorDisplayDeathTest, InitWithoutVideoDriverExitsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("SDL_VIDEODRIVER", "nosuchdriver", 1);
    EXPECT_EXIT(init(), ::testing::ExitedWithCode(1), "Couldn't initialize SDL: ");
}

struct InputCase {
    const char* name;
    std::vector<SDL_Event> events;
    int exitflag;
};

SDL_Event key(Uint8 type, SDLKey sym) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event quitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

class MotorInputTest : public MotorFolderTest, public ::testing::WithParamInterface<InputCase> {};

// Escape ends the show on release, not on press; a quit request ends it
// too; every other event is dropped. All pending events are taken.
TEST_P(MotorInputTest, StopRequests) {
    const InputCase& c = GetParam();
    ASSERT_TRUE(init());
    for (SDL_Event e : c.events) ASSERT_EQ(SDL_PushEvent(&e), 0);
    checkinput();
    EXPECT_EQ(exitflag, c.exitflag);
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Events, MotorInputTest,
    ::testing::Values(InputCase{"EscapeReleased", {key(SDL_KEYUP, SDLK_ESCAPE)}, 1},
                      InputCase{"EscapePressed", {key(SDL_KEYDOWN, SDLK_ESCAPE)}, 0},
                      InputCase{"Quit", {quitEvent()}, 1},
                      InputCase{"OtherKeyReleased", {key(SDL_KEYUP, SDLK_a)}, 0},
                      InputCase{"EscapeAndQuit",
                                {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE), quitEvent()}, 2},
                      InputCase{"Nothing", {}, 0}),
    CaseName());

}  // namespace
