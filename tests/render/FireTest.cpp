#include "render/Fire.h"

#include "foundation/IntArrayList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const int kWhite = 0x00FFFFFF;

int cellIndex(const Fire& fire, int r, int c, int phase) { return 2 * (r * (fire.width / 2) + c) + phase; }

void setCell(Fire& fire, int r, int c, int phase, int heat) {
    fire.heatGrid->setInt(heat, cellIndex(fire, r, c, phase));
}

int cell(const Fire& fire, int r, int c, int phase) { return fire.heatGrid->getInt(cellIndex(fire, r, c, phase)); }

void setBothPhases(Fire& fire, int r, int c, int heat) {
    setCell(fire, r, c, 0, heat);
    setCell(fire, r, c, 1, heat);
}

// A frame buffer of width x (height + 2) words, the spare rows included.
std::vector<int> frame(int width, int height, int fill) {
    return std::vector<int>(static_cast<size_t>(width) * (height + 2), fill);
}

}  // namespace

TEST(FireTest, PaletteHoldsOnlyShadesOfRed) {
    Fire fire(8, 8, 0);
    fire.set(0, 0, 0, 1, 1.0f);
    ASSERT_NE(fire.palette, nullptr);
    ASSERT_EQ(fire.palette->size, 600);
    const struct {
        int heat;
        int colour;
    } cases[] = {
        {0, 0},          {3, 2 << 16},          {60, 0x00330000},      {61, 0x00330000},
        {180, 153 << 16}, {181, 153 << 16},     {182, 153 << 16},      {197, 165 << 16},
        {198, 0x00FF0000}, {200, 0x00FF0000},   {395, 0x00FF0000},     {396, 0x00FF0000},
        {397, 0},        {398, 0},              {399, 0x00FF0000},     {597, 0x00FF0000},
        {599, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fire.palette->getInt(c.heat), c.colour) << "heat " << c.heat;
    }
    // The first ramp: red = floor(255 x (h div 3) / 100) for every entry.
    for (int h = 0; h < 198; ++h) {
        EXPECT_EQ(fire.palette->getInt(h), (255 * (h / 3) / 100) << 16) << "heat " << h;
    }
}

TEST(FireTest, CellTakesTheCooledMeanOfFiveNeighbours) {
    const struct {
        int belowLeft, below, belowRight, left, right;
        int expected;
    } cases[] = {
        {10, 20, 30, 5, 5, 13},
        {4, 0, 0, 0, 0, 0},  // 4 / 5 - 1 would be -1: floored at 0
        {1, 1, 1, 1, 0, 0},
        {5, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 10, 1},
        {599, 599, 599, 599, 599, 598},
    };
    for (const auto& c : cases) {
        Fire fire(8, 4, 0);  // 4 columns, 4 rows
        fire.set(0, 0, 0, 1, 1.0f);
        ASSERT_EQ(fire.phase, 0);
        // The step reads phase 1 and writes phase 0.
        setCell(fire, 2, 0, 1, c.belowLeft);
        setCell(fire, 2, 1, 1, c.below);
        setCell(fire, 2, 2, 1, c.belowRight);
        setCell(fire, 1, 0, 1, c.left);
        setCell(fire, 1, 2, 1, c.right);
        // Column 0 and the bottom row are never averaged.
        setCell(fire, 1, 0, 0, 77);
        setCell(fire, 3, 1, 0, 77);
        fire.disperseInit(4);
        EXPECT_EQ(cell(fire, 1, 1, 0), c.expected) << c.belowLeft << "," << c.below << "," << c.belowRight;
        EXPECT_EQ(cell(fire, 1, 1, 1), 0) << "the read phase is left alone";
        EXPECT_EQ(cell(fire, 1, 0, 0), 77);
        EXPECT_EQ(cell(fire, 3, 1, 0), 77);
        EXPECT_EQ(fire.phase, 1);
    }
}

TEST(FireTest, RightNeighbourOfTheLastColumnIsColumnZeroOfTheNextRow) {
    Fire fire(8, 4, 0);  // cols 4, rows 4
    fire.set(1, 0, 0, 1, 1.0f);
    // (0, 3) reads (0, 4) = (1, 0) and (1, 4) = (2, 0).
    setCell(fire, 1, 0, 1, 50);
    setCell(fire, 2, 0, 1, 50);
    // (2, 3) reads (3, 4) = (4, 0): one cell past the last row.
    fire.heatGrid->setInt(60, cellIndex(fire, 4, 0, 1));
    setCell(fire, 3, 0, 1, 40);
    fire.disperseInit(4);
    EXPECT_EQ(cell(fire, 0, 3, 0), 19);
    EXPECT_EQ(cell(fire, 2, 3, 0), 19);
}

// Band mode over a white picture: a cell of heat 300 (pure red) blended
// again on every call, and a step on the third call only.
TEST(FireTest, LoopStepsOncePerIntervalAndPaintsEveryCall) {
    Fire fire(8, 4, 0);
    fire.set(0, 0, 0, 2, 1.0f);  // rows 2: cells of row 0 paint pixel rows 0 and 1
    setBothPhases(fire, 0, 1, 300);
    std::vector<int> target = frame(8, 4, kWhite);

    const struct {
        int phase;
        float accumulated;
        int pixel;
    } expected[] = {
        {0, 0.5f, 0x00FF7777},
        {0, 1.0f, 0x00FF3838},
        {1, 0.5f, 0x00FF1A1A},  // stepped, then painted the phase it started from
    };
    for (const auto& e : expected) {
        fire.fireLoop(target.data(), 0.5f);
        EXPECT_EQ(fire.phase, e.phase);
        EXPECT_EQ(fire.accumulated, e.accumulated);
        // Cell (0, 1) covers pixel columns 1 and 2 in band mode.
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(target[y * 8 + 1], e.pixel) << "y " << y;
            EXPECT_EQ(target[y * 8 + 2], e.pixel) << "y " << y;
            EXPECT_EQ(target[y * 8 + 0], kWhite) << "column 0 is never painted";
        }
    }
}

TEST(FireTest, BandModeBlendsTheBottomRowsOnePixelLeft) {
    Fire fire(8, 8, 0);
    fire.set(0, 0, 0, 4, 1.0f);  // rows 2: the band is pixel rows 4 and 5
    setCell(fire, 0, 1, 0, 300);  // red
    setCell(fire, 0, 2, 0, 0);    // black
    setCell(fire, 0, 3, 0, 300);
    setCell(fire, 0, 3, 1, 0);  // the other phase is not painted
    std::vector<int> target = frame(8, 8, kWhite);
    fire.fireLoop(target.data(), 0.0f);

    std::vector<int> expected = frame(8, 8, kWhite);
    const int row[8] = {kWhite,     0x00FF7777, 0x00FF7777, 0x00777777,
                        0x00777777, 0x00FF7777, 0x00FF7777, kWhite};
    for (int y = 4; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) expected[y * 8 + x] = row[x];
    }
    EXPECT_EQ(target, expected);
    // The scratch fields hold the last blended pixel: white under red.
    EXPECT_EQ(fire.blendOldGreen, 255);
    EXPECT_EQ(fire.blendGreen, 119);
}

TEST(FireTest, SilhouetteModeStandsOnTheFirstLitPixelOfEvenColumns) {
    Fire fire(8, 8, 0);
    fire.set(1, 0, 0, 4, 1.0f);  // rows 2, cols 4
    setCell(fire, 0, 1, 0, 300);
    setCell(fire, 0, 2, 0, 300);
    setCell(fire, 0, 3, 0, 300);
    std::vector<int> target = frame(8, 8, 0);
    target[6 * 8 + 2] = 0x000000FF;  // column 1 lit at row 6
    target[0 * 8 + 4] = 0x0000FF00;  // column 2 lit at row 0: no room above
    target[5 * 8 + 7] = 0x00000001;  // an odd pixel column does not count
    std::vector<int> expected = target;
    fire.fireLoop(target.data(), 0.0f);

    // Column 1: lowest block row two pixels above the lit pixel, unblended.
    for (int y = 2; y < 4; ++y) {
        expected[y * 8 + 2] = 0x00FF0000;
        expected[y * 8 + 3] = 0x00FF0000;
    }
    EXPECT_EQ(target, expected);
    const int tops[4] = {8, 6, 0, 8};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fire.columnTop->getInt(i), tops[i]) << "column " << i;
}

TEST(FireTest, SilhouetteModeOnABlackPictureDrawsNothing) {
    Fire fire(16, 8, 5);
    fire.set(1, 500, 400, 2, 1.0f);
    std::vector<int> target = frame(16, 8, 0);
    fire.fireLoop(target.data(), 0.0f);
    EXPECT_EQ(target, frame(16, 8, 0));
}

TEST(FireTest, BlendKeeps119Of255OfTheOldPixel) {
    Fire fire(8, 8, 0);
    const struct {
        int oldColour, fireColour, expected;
    } cases[] = {
        {0x00000000, 0x00FF0000, 0x00880000},
        {0x00FFFFFF, 0x00FF0000, 0x00FF7777},
        {0x00123456, 0x00000000, 0x00081828},
        {0x00FF0000, 0x00FF0000, 0x00FF0000},
        {0x7F000000, 0x00000000, 0x00000000},  // bits above the colour are ignored
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fire.blendColour(c.oldColour, c.fireColour), c.expected) << std::hex << c.oldColour;
    }
    fire.blendColour(0x00FFFFFF, 0x00FF0000);
    EXPECT_EQ(fire.blendAlpha, 119);
    EXPECT_EQ(fire.blendOldGreen, 255);
    EXPECT_EQ(fire.blendGreen, 119);
    // Flooring, not truncating, for negative differences.
    EXPECT_EQ(fire.do_alpha(119, -255), -119);
    EXPECT_EQ(fire.do_alpha(119, 255), 119);
    EXPECT_EQ(fire.clamp(256), 255);
    EXPECT_EQ(fire.clamp(-1), 0);
}

TEST(FireTest, OtherModesStepButPaintNothing) {
    Fire fire(8, 8, 0);
    fire.set(5, 500, 500, 2, 0.0f);  // an interval of 0 steps on every call
    std::vector<int> target = frame(8, 8, kWhite);
    for (int i = 0; i < 200; ++i) {
        fire.fireLoop(target.data(), 0.1f);
        EXPECT_EQ(fire.phase, (i + 1) % 2);
    }
    EXPECT_EQ(target, frame(8, 8, kWhite));
    int lit = 0;
    for (int c = 0; c < 4; ++c) lit += cell(fire, 3, c, 0) == 500;
    EXPECT_GT(lit, 0) << "the bottom row is re-lit";
}

TEST(FireTest, SetAgainRebuildsThePaletteAndKeepsTheGrid) {
    Fire fire(8, 8, 3);
    fire.fireLoop(nullptr, 1.0f);  // before set: nothing to step or paint
    fire.set(0, 10, 20, 2, 1.0f);
    EXPECT_EQ(fire.warmUpRounds, 0);
    EXPECT_EQ(fire.phase, 1) << "three warm-up steps";
    IntArrayList* grid = fire.heatGrid;
    setCell(fire, 0, 1, 0, 123);
    fire.set(1, 10, 20, 2, 2.0f);
    EXPECT_EQ(fire.heatGrid, grid);
    EXPECT_EQ(cell(fire, 0, 1, 0), 123);
    EXPECT_EQ(fire.interval, 2.0f);
    EXPECT_EQ(fire.palette->getInt(60), 0x00330000);
}

// Configuration values from files: a row divisor that would divide by zero
// or leave no rows, heats outside the palette.
TEST(FireTest, OutOfRangeSettingsAreClampedAndStayInsideTheBuffer) {
    const struct {
        int mode, heat0, heat1, rowDivisor;
        int storedHeat0, storedHeat1, storedDivisor;
    } cases[] = {
        {0, 300, 300, 0, 300, 300, 1},     {1, 300, 300, 0, 300, 300, 1},
        {0, 300, 300, -3, 300, 300, 1},    {0, 300, 300, 1000, 300, 300, 1000},
        {1, 300, 300, 1000, 300, 300, 1000}, {0, 700, -5, 2, 599, 0, 2},
        {1, 700, -5, 2, 599, 0, 2},        {0, 100000, -100000, 1, 599, 0, 1},
    };
    const int guard = 0x5A5A5A5A;
    for (const auto& c : cases) {
        Fire fire(32, 16, 20);
        fire.set(c.mode, c.heat0, c.heat1, c.rowDivisor, 0.0f);
        EXPECT_EQ(fire.heat0, c.storedHeat0);
        EXPECT_EQ(fire.heat1, c.storedHeat1);
        EXPECT_EQ(fire.rowDivisor, c.storedDivisor);
        std::vector<int> target = frame(32, 16, 0);
        target[15 * 32 + 6] = 1;
        target.push_back(guard);
        for (int i = 0; i < 50; ++i) fire.fireLoop(target.data(), 1.0f);
        EXPECT_EQ(target.back(), guard);
        for (int i = 0; i < 32 * 18; ++i) {
            ASSERT_EQ(target[i] & 0xFF000000, 0) << "pixel " << i;
        }
    }
}

// The shell may create a 640 x 480 fire for a scene that renders smaller.
TEST(FireTest, LargerFireIsClippedToTheTargetItPaints) {
    for (int mode = 0; mode < 2; ++mode) {
        Fire fire(640, 480, 30);
        fire.set(mode, 400, 250, 4, 0.0f);
        const int w = 320;
        const int h = 242;
        std::vector<int> target(static_cast<size_t>(w) * h, 0);
        for (int x = 0; x < w; ++x) target[static_cast<size_t>(200) * w + x] = 0x00404040;
        std::vector<int> guarded = target;
        guarded.resize(target.size() + 64, 0x5A5A5A5A);
        for (int i = 0; i < 20; ++i) fire.fireLoop(guarded.data(), w, h, 1.0f);
        for (size_t i = target.size(); i < guarded.size(); ++i) {
            ASSERT_EQ(guarded[i], 0x5A5A5A5A) << "mode " << mode << " word " << i;
        }
        // The silhouette stands on row 200, inside the target.
        if (mode == 1) {
            EXPECT_FALSE(std::equal(target.begin(), target.end(), guarded.begin()));
        }
    }
}

TEST(FireTest, ClippedPictureMatchesTheFullOneInsideTheTarget) {
    for (int mode = 0; mode < 2; ++mode) {
        Fire fire(16, 12, 0);
        fire.set(mode, 0, 0, 2, 1.0f);  // rows 6
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 8; ++c) setCell(fire, r, c, 0, (r * 37 + c * 53) % 600);
        }
        auto picture = [](int x, int y) { return (x + y) % 3 == 0 && y > 7 ? 0x00102030 : 0; };
        std::vector<int> full(16 * 14);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) full[y * 16 + x] = picture(x, y);
        }
        const int w = 9;
        const int h = 11;
        std::vector<int> small(w * h + 16, 0x5A5A5A5A);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) small[y * w + x] = picture(x, y);
        }
        fire.fireLoop(full.data(), 0.0f);
        fire.fireLoop(small.data(), w, h, 0.0f);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                EXPECT_EQ(small[y * w + x], full[y * 16 + x]) << "mode " << mode << " at " << x << "," << y;
            }
        }
        for (int i = w * h; i < w * h + 16; ++i) EXPECT_EQ(small[i], 0x5A5A5A5A);
    }
}

// Every fire draws from one random sequence; an owner that makes no fire
// takes the draws its warm-up would have taken, so the fires made after it
// burn as they would have. Odd widths, a fire without columns and one
// without rows (the bottom row is still drawn for) included.
TEST(FireTest, DrawsAsStepsTakeTheDrawsOfAWarmUp) {
    const struct {
        int width, height, rowDivisor, rounds;
    } cases[] = {{640, 480, 12, 20}, {63, 9, 1, 7}, {1, 8, 1, 5}, {32, 16, 1000, 4}, {64, 64, 4, 0}};
    for (const auto& c : cases) {
        srand(17);
        Fire fire(c.width, c.height, c.rounds);
        fire.set(1, 0, 380, c.rowDivisor, 1.0f);
        int afterFire = rand();
        srand(17);
        Fire::drawAsSteps(c.width, c.rounds);
        EXPECT_EQ(rand(), afterFire) << c.width << "x" << c.height << " / " << c.rowDivisor << ", " << c.rounds;
    }
}
